#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

// Stored map progress byte by byte: read, shown on the world map, then given a win.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orchard::fuzzing::readDataMap({reinterpret_cast<const char*>(data), size});
    return 0;
}
