#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

// Level files byte by byte through the checker that decides whether a level can be played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orchard::fuzzing::checkLevelFile({reinterpret_cast<const char*>(data), size});
    return 0;
}
