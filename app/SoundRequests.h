#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace orchard {

// Hands the clips to start from the game's thread to the audio callback without a lock: one side
// only writes, the other only reads. A clip that finds the queue full is dropped; that many starts
// between two callbacks would be heard as one anyway.
class SoundRequests {
public:
    void push(int clip) {
        const uint32_t end = written.load(std::memory_order_relaxed);
        if (end - taken.load(std::memory_order_acquire) == capacity) {
            return;
        }
        ring[end % capacity] = clip;
        written.store(end + 1, std::memory_order_release);
    }

    std::optional<int> pop() {
        const uint32_t next = taken.load(std::memory_order_relaxed);
        if (next == written.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        const int clip = ring[next % capacity];
        taken.store(next + 1, std::memory_order_release);
        return clip;
    }

private:
    static constexpr uint32_t capacity = 256;
    std::array<int, capacity> ring{};
    std::atomic<uint32_t> written{0};
    std::atomic<uint32_t> taken{0};
};

} // namespace orchard
