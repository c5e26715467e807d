/*
 * Passes control between nested routines: an awaited child becomes current under its parent's id,
 * and its end makes the parent current again.
 */
#include "platform/Routine.h"

#include "platform/Scheduler.h"

namespace orchard {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        promise.scheduler->setCurrent(promise.id, promise.continuation);
        return promise.continuation;
    }
    // No routine awaits this one, so control goes back to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& parentPromise = parent.promise();
    promise_type& childPromise = child.promise();
    // Set before the child runs, because its waits and its end read them.
    childPromise.scheduler = parentPromise.scheduler;
    childPromise.id = parentPromise.id;
    childPromise.continuation = parent;
    parentPromise.scheduler->setCurrent(parentPromise.id, child);
    return child;
}

void WaitSeconds::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().scheduler->waitFor(waiting.promise().id, seconds);
}

} // namespace orchard
