/*
 * Makes one weak text handle per board cell, then finds a cell's handle from its coordinates to
 * show a gain there. The list has to stay in step with the manager's cells, because the lookup
 * computes an index and does not search. The combo banner uses none of this state and is reached
 * through the visuals passed in.
 */
#include "effects/ScoreTexts.h"

#include "effects/ScoreVisuals.h"
#include "effects/VisualManager.h"
#include "engine/Board.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"

namespace orchard {

void ScoreTexts::make(Scene& scene, GameManager& manager, const VisualManager& visuals) {
    Log& log = scene.engine().log();
    for (const auto& cell : manager.cells()) {
        // The slot is added before anything can fail, so a cell left without a text still takes
        // its place and later indices do not shift.
        Weak<HUDPopUp>& text = texts.emplace_back();
        if (visuals.scoreHUD.empty()) {
            log.write("No scoreHUD prefab detected...");
            continue;
        }
        GameObject* hud = scene.instantiate(visuals.scoreHUD);
        if (!hud) {
            continue;
        }
        hud->transform.setParent(&manager.gameObject().transform, false);
        hud->transform.setPosition({cell->position.x, cell->position.y, -5.f});
        if (auto* popUp = hud->getComponent<HUDPopUp>()) {
            text = Component::weakOf(*popUp);
        } else {
            log.write("scoreHUD 'HUDPopUp' script missing from prefab~!!");
        }
    }
}

HUDPopUp* ScoreTexts::at(const GameManager& manager, int x, int y) const {
    if (!manager.isInside(x, y) || texts.empty()) {
        return nullptr;
    }
    // With a boardHeight of 9, cell (2, 3) is at 2 * 9 + 3 = 21.
    return texts[static_cast<size_t>(x * manager.boardHeight + y)].get();
}

void ScoreTexts::showGain(const GameManager& manager, const VisualManager& visuals, int x, int y,
                          int gain) const {
    if (!visuals.displayScoreHUD) {
        return;
    }
    if (HUDPopUp* text = at(manager, x, y)) {
        text->display(gain);
    }
}

void ScoreTexts::showCombo(const VisualManager& visuals, int combo) {
    GameObject* bannerObject = visuals.comboTxtObject.get();
    ComboPopUp* banner = bannerObject ? bannerObject->getComponent<ComboPopUp>() : nullptr;
    if (combo > 1 && banner) {
        // Without the stop, the earlier routine's last step would zero the scale of the new
        // banner.
        banner->stopRoutine("displayCombo");
        banner->startRoutine("displayCombo", banner->displayCombo(combo));
    }
}

} // namespace orchard
