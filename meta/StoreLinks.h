#pragma once

namespace orchard {

// Where the game's outward links lead; every default of them is kept here.
namespace StoreLinks {
// The developer's own page in the app store: the rate and more-games buttons open it.
inline constexpr const char* developerPageUrl =
    "https://play.google.com/store/apps/developer?id=Orchard+Fruit+Games";
// A game's page is this prefix followed by its package identifier.
inline constexpr const char* detailsPagePrefix = "https://play.google.com/store/apps/details?id=";
// This game's own package identifier: the more-games list never offers the game itself.
inline constexpr const char* ownPackage = "com.orchard.fruits";
// This game's own page in the app store, where the main menu's rate button leads.
inline constexpr const char* ownPageUrl = "https://play.google.com/store/apps/details?id=com.orchard.fruits";
} // namespace StoreLinks

} // namespace orchard
