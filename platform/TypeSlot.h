#pragma once

#include <cstddef>

namespace orchard {

// A small number for each type, handed out on its first use and the same for every game in the
// process: tables looked up every frame by type (a game's contexts, a scene's found components)
// index a vector with it instead of hashing and comparing the type's name.
size_t newTypeSlot();

template <class T> size_t typeSlot() {
    static const size_t slot = newTypeSlot();
    return slot;
}

} // namespace orchard
