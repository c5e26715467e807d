#include "platform/FramePool.h"

#include <array>
#include <new>
#include <utility>

namespace orchard {

namespace {

constexpr std::size_t grain = 32;
// Frames up to this size are kept; the rare larger one goes to the heap and back.
constexpr std::size_t largestKept = 1024;
constexpr std::size_t sizeClasses = largestKept / grain;

struct FreeFrame {
    FreeFrame* next;
};

// Plain pointers only, so they outlive the keeper below: a frame released while the thread ends
// finds the lists still there, and drained.
thread_local std::array<FreeFrame*, sizeClasses> freeFrames{};
thread_local bool threadEnding = false;

// Gives the kept frames back to the heap when the thread ends; a thread signs it in on its first
// use of the lists, for only then is it sure to be made.
struct FrameKeeper {
    bool signedIn = false;
    ~FrameKeeper() {
        threadEnding = true;
        for (FreeFrame*& head : freeFrames) {
            while (head) {
                ::operator delete(std::exchange(head, head->next));
            }
        }
    }
};
thread_local FrameKeeper keeper;

std::size_t classOf(std::size_t size) {
    return (size + grain - 1) / grain - 1;
}

// The address sanitizer sees a reused frame as live: under it every frame goes to the heap, so
// it still catches a routine used after its end.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool framesKept = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool framesKept = false;
#else
constexpr bool framesKept = true;
#endif
#else
constexpr bool framesKept = true;
#endif

bool isKept(std::size_t size) {
    return framesKept && size > 0 && size <= largestKept && !threadEnding;
}

} // namespace

void* allocateFrame(std::size_t size) {
    if (!isKept(size)) {
        return ::operator new(size);
    }
    keeper.signedIn = true;
    const std::size_t sizeClass = classOf(size);
    if (FreeFrame* frame = freeFrames[sizeClass]) {
        freeFrames[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * grain);
}

void releaseFrame(void* frame, std::size_t size) noexcept {
    if (!isKept(size)) {
        ::operator delete(frame);
        return;
    }
    keeper.signedIn = true;
    FreeFrame*& head = freeFrames[classOf(size)];
    head = new (frame) FreeFrame{head};
}

} // namespace orchard
