#pragma once

#include <cstddef>

namespace orchard {

// Where routine frames live. A game starts thousands of short routines (every fall step, every
// timed destruction), so frames freed are kept by size and handed out again instead of going
// back to the heap. Each thread keeps its own: games on different threads never share frames.
void* allocateFrame(std::size_t size);
void releaseFrame(void* frame, std::size_t size) noexcept;

} // namespace orchard
