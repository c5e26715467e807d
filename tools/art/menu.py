def menu_sprites():
    return {}
