#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orchard {

// Rasterises art away from the drawing thread: one large picture takes longer than several
// frames. A family is one picture at any size; only the newest wish of each family waits, since
// a picture growing on the screen asks for a new size every frame and only the last one is still
// wanted when its turn comes.
class RasterWorker {
public:
    struct Wish {
        std::string key;
        std::string family;
        std::string file;
        int width = 0;
        int height = 0;
        // Only the part that is not fully transparent is kept.
        bool trim = false;
    };
    struct Made {
        Wish wish;
        // Owned by the taker; null when the file could not be read or nothing of it shows.
        SDL_Surface* surface = nullptr;
        SDL_Rect inner{};
    };

    RasterWorker();
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    void ask(Wish wish);
    std::vector<Made> takeMade();

private:
    void run();
    Made make(const Wish& wish) const;

    std::mutex guard;
    std::condition_variable woken;
    std::deque<Wish> waiting;
    std::vector<Made> made;
    bool stopping = false;
    std::thread worker;
};

} // namespace orchard
