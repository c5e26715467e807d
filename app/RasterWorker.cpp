/*
 * Runs one thread that turns queued wishes into surfaces. Wishes go in through ask and results
 * come out through takeMade, both under the same mutex, which also covers the stopping flag.
 */
#include "app/RasterWorker.h"

#include "app/Rasterise.h"

#include <algorithm>
#include <utility>

namespace orchard {

RasterWorker::RasterWorker() : worker([this] { run(); }) {}

// Wishes still waiting are dropped, but one being made is finished before join returns. After that
// no other thread touches the results, so surfaces nobody took are freed without the lock.
RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(guard);
        stopping = true;
    }
    woken.notify_one();
    worker.join();
    for (Made& each : made) {
        SDL_FreeSurface(each.surface);
    }
}

void RasterWorker::ask(Wish wish) {
    {
        std::lock_guard<std::mutex> lock(guard);
        // A newer wish takes over the older one's place in the queue. One already being made has
        // left the queue, so its family can wait again.
        const auto same = std::find_if(waiting.begin(), waiting.end(),
                                       [&](const Wish& other) { return other.family == wish.family; });
        if (same != waiting.end()) {
            *same = std::move(wish);
        } else {
            waiting.push_back(std::move(wish));
        }
    }
    woken.notify_one();
}

std::vector<RasterWorker::Made> RasterWorker::takeMade() {
    std::lock_guard<std::mutex> lock(guard);
    return std::exchange(made, {});
}

RasterWorker::Made RasterWorker::make(const Wish& wish) const {
    Made result{wish};
    result.surface = rasteriseFile(wish.file, wish.width, wish.height);
    if (wish.trim) {
        result.surface = visiblePartOf(result.surface, result.inner);
    } else {
        result.inner = {0, 0, wish.width, wish.height};
    }
    return result;
}

void RasterWorker::run() {
    std::unique_lock<std::mutex> lock(guard);
    while (true) {
        woken.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping) {
            return;
        }
        const Wish wish = std::move(waiting.front());
        waiting.pop_front();
        // Rasterising runs unlocked, so ask and takeMade never wait for a picture.
        lock.unlock();
        Made result = make(wish);
        lock.lock();
        made.push_back(std::move(result));
    }
}

} // namespace orchard
