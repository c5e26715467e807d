#include "platform/TypeSlot.h"

#include <atomic>

namespace orchard {

// Games on several threads may each use a type for the first time at once.
size_t newTypeSlot() {
    static std::atomic<size_t> slotsGiven = 0;
    return slotsGiven.fetch_add(1, std::memory_order_relaxed);
}

} // namespace orchard
