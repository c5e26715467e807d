#pragma once

#include "sim/Replay.h"
#include "sim/ReplayShelf.h"

#include <optional>
#include <string>

namespace orchard {

class Engine;

// Records every level the game plays, from the moment its scene loads until another scene
// loads or the recorder goes, and writes each into a folder of its own (the last 50 kept), away
// from the frame.
// Each level starts from a chance of its own, so it can be played again on its own.
class ReplayRecorder {
public:
    static constexpr int kept = 50;

    // `lessons` says whether the game shows the lessons of the first levels.
    ReplayRecorder(Engine& engine, std::string folder, bool lessons = true);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Notes the view the window has set since the last input; call before each step.
    void noteView();
    // The file the last level went to, empty until one was written; waits for a write under way.
    const std::string& lastWritten() { return shelf.lastWritten(); }

private:
    void sceneLoading(std::string_view next);
    void start();
    void finish();
    void note(const InputRecord& input);

    Engine& engine;
    bool lessons;
    std::optional<Replay> recording;
    ReplayShelf shelf;
};

} // namespace orchard
