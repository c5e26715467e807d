#pragma once

namespace orchard {

class LayerShopControll;
class Scene;
class Templates;

enum class ShopPage { items, coins };

// The shop layer "Prefabs/Shop/LayerShop" and its purchase popup "Prefabs/Shop/PopupBuyItem".
void registerShopTemplates(Templates& templates);

// Opens a new shop layer over the scene on the given page; null (with a log line) without its template.
LayerShopControll* openShop(Scene& scene, ShopPage page = ShopPage::items);

} // namespace orchard
