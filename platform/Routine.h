#pragma once

#include "platform/FramePool.h"

#include <coroutine>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace orchard {

class Scheduler;

// Identifies one started routine. Stale ids (of routines that ended) are harmless.
struct RoutineId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(RoutineId, RoutineId) = default;
};

// A timed routine: a coroutine that waits with `co_await wait(seconds)` or `co_await nextFrame()`
// and may `co_await` another routine to run it to its end. It does nothing until a Scheduler
// starts it (or a running routine awaits it).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::abort(); }
        static void* operator new(std::size_t size) { return allocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { releaseFrame(frame, size); }
    };

    // Awaiting a routine from another runs it up to its end before the awaiting one goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    ChildAwaiter operator co_await() && noexcept { return {handle}; }
    ChildAwaiter operator co_await() & noexcept { return {handle}; }

    bool valid() const { return static_cast<bool>(handle); }
    Handle release() { return std::exchange(handle, nullptr); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void reset() {
        if (handle) {
            handle.destroy();
            handle = nullptr;
        }
    }

    Handle handle;
};

// `co_await wait(s)`: resume at the first frame whose time has reached now + s.
// A wait of zero (or less) resumes on the next frame.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
inline WaitSeconds nextFrame() {
    return WaitSeconds{0.0};
}

} // namespace orchard
