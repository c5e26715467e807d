#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orchard {

// What the shop sells, by the "item" value its entry stores. The popup's pictures come in this order.
struct ShopItem {
    std::string_view name;
    int price;
};

inline constexpr std::array<ShopItem, 5> shopItems = {{
    {"binhthuoc", 10000},
    {"binhxit", 10000},
    {"gio", 2000},
    {"bantay", 10000},
    {"bua", 10000},
}};

// The price the popup shows until it knows what is being bought.
inline constexpr int defaultUnitPrice = 10000;
inline constexpr int largestQuantity = 99;

// Where in shopItems the entry is, or -1 when nothing is sold under that name.
inline int shopItemIndex(std::string_view name) {
    for (size_t i = 0; i < shopItems.size(); ++i) {
        if (shopItems[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The preference key that holds how many of an item the player has.
inline std::string countKey(std::string_view item) {
    return "total" + std::string(item);
}

} // namespace orchard
