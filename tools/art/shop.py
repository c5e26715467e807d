def shop_sprites():
    return {}
