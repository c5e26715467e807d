/*
 * Refreshes the score and moves texts from a routine that polls the game manager, and keeps the
 * level's dressing in the engine's context. That entry is a weak handle, so a dressing that has
 * been destroyed is not kept alive by it.
 */
#include "effects/VisualManager.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"

#include <string>

namespace orchard {

VisualManager* VisualManager::of(Engine& engine) {
    return engine.context<Current>().visuals.get();
}

void VisualManager::registerLevel(VisualManager& visuals) {
    visuals.engine().context<Current>().visuals = weakOf(visuals);
}

GameManager* VisualManager::gm() const {
    return BrixUtils::gm(engine());
}

void VisualManager::start() {
    startRoutine(GUIUpdate());
}

// Ends for good once the game is over, so the texts keep their last values.
Routine VisualManager::GUIUpdate() {
    // The manager is looked up again after every wait, so one that has gone or been replaced
    // meanwhile is not used; a null one ends the loop too.
    for (GameManager* manager = gm(); manager && manager->gameState != GameState::GameOver; manager = gm()) {
        txtUpdate();
        co_await wait(manager->gameUpdateSpeed);
    }
}

void VisualManager::txtUpdate() {
    GameManager* manager = gm();
    if (!manager) {
        return;
    }
    const std::string score = std::to_string(manager->score);
    for (const Weak<TextMesh>& text : {scoreTxtObject1, scoreTxtObject2}) {
        if (TextMesh* mesh = text.get()) {
            mesh->text = score;
        }
    }
    if (TextMesh* moves = movesTxtObject.get()) {
        moves->text = std::to_string(manager->moves);
    }
}

} // namespace orchard
