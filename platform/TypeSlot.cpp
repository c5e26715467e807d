#include "platform/TypeSlot.h"

namespace orchard {

size_t newTypeSlot() {
    static size_t slotsGiven = 0;
    return slotsGiven++;
}

} // namespace orchard
