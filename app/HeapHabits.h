#pragma once

namespace orchard {

// Pictures of every size are made and let go while playing, most of all while the window is
// resized. glibc raises its threshold for giving large blocks their own pages each time one
// such block is freed, so later pictures land inside the heap, between small blocks that
// outlive them, and the freed space is never given back: the heap only grew. Large blocks keep
// pages of their own, returned as soon as they are freed, and every thread shares one heap.
void giveLargeBlocksTheirOwnPages();

// Gives the free pages inside the heap back to the system; worth its few milliseconds once a
// resize has settled and the pictures of the old sizes are gone.
void trimHeap();

} // namespace orchard
