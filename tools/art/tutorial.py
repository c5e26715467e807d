def tutorial_sprites():
    return {}
