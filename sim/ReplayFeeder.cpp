/*
 * Plays a recorded level back into an engine and notes where the game first departs from it.
 * startReplay() restores the start, then feedDue() hands over what has come due before a step,
 * moving one cursor each through views, inputs and marks. The cursors only go forward, so the
 * lists must stay in recorded order.
 */
#include "sim/ReplayFeeder.h"

#include "layout/AnchorMultiResolution.h"
#include "platform/Engine.h"

namespace orchard {

// Prefs, screen, frame and seed are set before the scene loads, so that whatever the level reads
// or draws while starting up matches the recording.
void startReplay(Engine& engine, const Replay& replay) {
    engine.setPrefs(std::make_unique<MemoryPrefs>(replay.prefs));
    engine.setScreen({replay.screenWidth, replay.screenHeight});
    engine.clock().startAt(replay.startFrame);
    engine.reseed(replay.seed);
    engine.loadSceneNow("GamePlay");
}

namespace {

// As the window fits its camera: anchored objects are placed again for the new edges.
void showIn(Engine& engine, const ReplayView& view) {
    engine.setScreen({view.width, view.height});
    if (Camera* camera = engine.mainCamera()) {
        camera->orthographicSize = view.cameraSize;
    }
    for (AnchorMultiResolution* anchored : engine.activeScene().findComponents<AnchorMultiResolution>()) {
        anchored->setAnchor();
    }
}

} // namespace

void ReplayFeeder::feedDue(Engine& engine) {
    const uint64_t frame = engine.clock().frame();
    // Views go before inputs, so a press on the same frame meets buttons already moved to their
    // recorded places.
    while (nextView < replay.views.size() && replay.views[nextView].frame <= frame) {
        showIn(engine, replay.views[nextView++]);
    }
    while (nextInput < replay.inputs.size() && replay.inputs[nextInput].frame <= frame) {
        // Compared before the cursor moves on, since a mark holds the index of the input about to
        // be fed.
        checkMark(engine);
        const InputRecord& input = replay.inputs[nextInput++].input;
        GameObject* clicked = input.kind == InputRecord::Kind::click ? engine.find(input.object) : nullptr;
        engine.input().replay(input, clicked);
    }
}

bool ReplayFeeder::isOver(Engine& engine) const {
    return nextInput == replay.inputs.size() && engine.clock().frame() >= replay.endFrame;
}

void ReplayFeeder::checkMark(Engine& engine) {
    // A mark for input 5 waits here while inputs 3 and 4 pass.
    if (nextMark >= replay.marks.size() || replay.marks[nextMark].input != nextInput) {
        return;
    }
    const ReplayMark& mark = replay.marks[nextMark++];
    if (const std::string now = stateMark(engine); now != mark.state) {
        differs(mark.frame, mark.state, now);
    }
}

void ReplayFeeder::differs(uint64_t frame, const std::string& recorded, const std::string& replayed) {
    if (!difference) {
        // Frame 1240 of a level started at 1200 reads as 40 frames in.
        difference = "the replay first differs at frame " + std::to_string(frame) + " (" +
                     std::to_string(frame - replay.startFrame) + " frames into the level): recorded \"" +
                     recorded + "\", replayed \"" + replayed + "\"";
    }
}

void ReplayFeeder::compareEnd(const nlohmann::ordered_json& state) {
    // Read back from a file the members come in another order; only the values count.
    if (!replay.expected.is_null() && nlohmann::json(state) != nlohmann::json(replay.expected)) {
        differs(replay.endFrame, replay.expected.dump(), state.dump());
    }
}

} // namespace orchard
