#include "app/HeapHabits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

using namespace orchard;

namespace {

#if defined(__GLIBC__)

// The address sanitizer brings an allocator of its own, which glibc's settings do not reach.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool glibcAllocates = false;
#else
constexpr bool glibcAllocates = true;
#endif

void* touched(size_t bytes) {
    void* block = std::malloc(bytes);
    static_cast<volatile char*>(block)[0] = 1;
    return block;
}

// A full-screen picture freed once would, by glibc's own rule, move every later one of that size
// into the heap, where its pages stay after it is freed.
TEST(HeapHabits, APictureFreedOnceStillGetsPagesOfItsOwn) {
    if (!glibcAllocates) {
        GTEST_SKIP() << "the address sanitizer's allocator is in use";
    }
    giveLargeBlocksTheirOwnPages();
    constexpr size_t screenPicture = size_t{1080} * 1920 * 4;
    std::free(touched(screenPicture));
    const size_t ownPagesBefore = mallinfo2().hblkhd;
    void* again = touched(screenPicture);
    EXPECT_GE(mallinfo2().hblkhd, ownPagesBefore + screenPicture);
    std::free(again);
    EXPECT_EQ(mallinfo2().hblkhd, ownPagesBefore);
}

// The raster worker's pictures are freed on the drawing thread, so they come from the heap the main
// thread grows at the program break, rather than from a heap the worker would hold for itself.
TEST(HeapHabits, AnotherThreadAllocatesFromTheSharedHeap) {
    if (!glibcAllocates) {
        GTEST_SKIP() << "the address sanitizer's allocator is in use";
    }
    giveLargeBlocksTheirOwnPages();
    void* fromWorker = nullptr;
    std::thread worker([&fromWorker] { fromWorker = touched(256); });
    worker.join();
    EXPECT_LT(static_cast<char*>(fromWorker), static_cast<char*>(sbrk(0)));
    std::free(fromWorker);
}

#endif

} // namespace
