#include "scenes/GameTemplates.h"

#include "effects/GP_ParticalScripts.h"
#include "effects/ParticleCleanUp.h"
#include "effects/ScoreVisuals.h"
#include "extras/GP_BugScripts.h"
#include "platform/Engine.h"
#include "scenes/BoosterTray.h"
#include "scenes/Breathing.h"
#include "scenes/CheckerTile.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

namespace orchard {

namespace {

// Drawing layers, bottom to top.
namespace layer {
constexpr int tiles = -10;
constexpr int underPieces = -5;
constexpr int pieces = 0;
constexpr int overPieces = 5;
constexpr int effects = 10;
constexpr int scores = 15;
constexpr int notices = 20;
constexpr int hud = 30;
constexpr int results = 50;
} // namespace layer

// A template whose root shows one sprite of the given size (world units at scale 1).
Templates::Factory sprite(std::string path, int order, float width = 1.f, float height = 1.f) {
    return [path = std::move(path), order, width, height](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = path;
        renderer.sortingOrder = order;
        renderer.width = width;
        renderer.height = height;
    };
}

// An effect that removes itself once its particles are done.
Templates::Factory effect(std::string path, float lifetime, Color color = {}) {
    return [path = std::move(path), lifetime, color](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = path;
        renderer.color = color;
        renderer.sortingOrder = layer::effects;
        auto& particles = root.addComponent<ParticleEffect>();
        particles.startLifetime = lifetime * 0.5f;
        particles.duration = lifetime * 0.5f;
        particles.color = color;
        root.addComponent<Lifespan>();
    };
}

// A plain fruit may become a fruit bomb: it carries the bomb overlay (child 0) and the counter
// (child 1: its text, then its warning mark), hidden until it does.
Templates::Factory fruit(std::string path) {
    return [path = std::move(path)](GameObject& root) {
        sprite(path, layer::pieces)(root);
        GameObject& overlay = root.createChild("bomb");
        sprite("art/pieces/fruitBomb", layer::pieces + 1)(overlay);
        overlay.setActive(false);
        GameObject& counter = root.createChild("counter");
        counter.transform.localPosition = {0.28f, -0.28f, 0.f};
        GameObject& text = counter.createChild("text");
        auto& count = text.addComponent<TextMesh>();
        count.fontSize = 0.3f;
        count.sortingOrder = layer::pieces + 3;
        GameObject& mark = counter.createChild("warning");
        sprite("art/pieces/fruitBombWarning", layer::pieces + 2, 0.45f, 0.45f)(mark);
        mark.setActive(false);
        counter.setActive(false);
    };
}

// A special piece: its picture, and with presentation a glow under it that breathes. The glow is a
// child with its own picture, so the piece keeps the size and collider its own picture gives it.
Templates::Factory special(std::string path, bool presenting) {
    return [path = std::move(path), presenting](GameObject& root) {
        sprite(path, layer::pieces)(root);
        if (presenting) {
            GameObject& glow = root.createChild("glow");
            sprite("art/pieces/glow", layer::pieces - 1, 1.35f, 1.35f)(glow);
            glow.addComponent<Breathing>();
        }
    };
}

// A worm plays its idle animation now and then.
Templates::Factory worm(std::string path) {
    return [path = std::move(path)](GameObject& root) {
        sprite(path, layer::pieces)(root);
        root.addComponent<Animator>();
        root.addComponent<GP_BugScripts>();
    };
}

void registerPieces(Templates& templates, bool presenting) {
    for (const std::string& name : fruitNames()) {
        templates.add("Prefabs/Fruit/" + name, fruit("art/fruit/" + name));
        for (const char* suffix : {"_h", "_v", "_zpow"}) {
            templates.add("Prefabs/Fruit/" + name + suffix,
                          special("art/fruit/" + name + suffix, presenting));
        }
    }
    templates.add("Prefabs/Pieces/five", special("art/pieces/five", presenting));
    templates.add("Prefabs/Pieces/six", special("art/pieces/six", presenting));
    templates.add("Prefabs/Pieces/worm1", worm("art/pieces/worm1"));
    templates.add("Prefabs/Pieces/worm2", worm("art/pieces/worm2"));
}

void registerPanels(Templates& templates) {
    struct PanelArt {
        const char* name;
        int order;
    };
    const PanelArt panels[] = {{"tile", layer::tiles},          {"tile2", layer::tiles},
                               {"lock", layer::overPieces},     {"rock", layer::overPieces},
                               {"ice", layer::overPieces},      {"shaded", layer::underPieces},
                               {"portalA", layer::underPieces}, {"portalB", layer::underPieces}};
    for (const PanelArt& panel : panels) {
        const std::string path = std::string("Prefabs/Panels/") + panel.name;
        // Panel visuals are what a click on a cell lands on.
        templates.add(path,
                      [art = std::string("art/panels/") + panel.name, order = panel.order](GameObject& root) {
                          sprite(art, order)(root);
                          root.getComponent<SpriteRenderer>()->partOfBackdrop = order == layer::tiles;
                          root.addComponent<BoxCollider2D>();
                          if (art == "art/panels/tile") {
                              root.addComponent<CheckerTile>().otherShade = "art/panels/tile2";
                          }
                      });
    }
}

void registerEffects(Templates& templates) {
    templates.add("Prefabs/Effects/destroy", effect("art/effects/destroy", 0.6f));
    templates.add("Prefabs/Effects/lineH", sprite("art/effects/lineH", layer::effects, 9.f, 1.f));
    templates.add("Prefabs/Effects/lineV", sprite("art/effects/lineV", layer::effects, 1.f, 9.f));
    templates.add("Prefabs/Effects/lineTRBL", effect("art/effects/lineTRBL", 1.f));
    templates.add("Prefabs/Effects/lineTLBR", effect("art/effects/lineTLBR", 1.f));
    templates.add("Prefabs/Effects/star", effect("art/effects/star", 1.f));
    templates.add("Prefabs/Effects/rainbow", sprite("art/effects/rainbow", layer::effects));
    templates.add("Prefabs/Effects/growing", sprite("art/effects/growing", layer::effects, 2.f, 2.f));
    templates.add("Prefabs/Effects/bomb", sprite("art/effects/bomb", layer::effects, 3.f, 3.f));
    templates.add("Prefabs/Effects/bombx3", sprite("art/effects/bombx3", layer::effects, 3.f, 3.f));
    templates.add("Prefabs/Effects/rockHit", effect("art/effects/rockHit", 0.6f));
    templates.add("Prefabs/Effects/lockHit", effect("art/effects/lockHit", 0.6f));
    templates.add("Prefabs/Effects/iceHit", effect("art/effects/iceHit", 0.6f));
    templates.add("Prefabs/Effects/shadeHit", effect("art/effects/shadeHit", 0.6f));
    templates.add("Prefabs/Effects/convert", sprite("art/effects/convert", layer::effects));
    templates.add("Prefabs/Effects/treasure", effect("art/effects/treasure", 1.f));
    templates.add("Prefabs/Effects/fruitBombBlast",
                  sprite("art/effects/fruitBombBlast", layer::effects, 2.f, 2.f));
    // The burst on each star the result awards, over the result layer.
    templates.add("Prefabs/Effects/resultStar", [](GameObject& root) {
        sprite("art/effects/star", layer::results + 5, 1.5f, 1.5f)(root);
        auto& particles = root.addComponent<ParticleEffect>();
        particles.startLifetime = 0.5f;
        particles.duration = 0.5f;
        root.addComponent<GP_ParticalScripts>();
    });
    templates.add("Prefabs/Effects/noMoreMoves", [](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = "art/effects/noMoreMoves";
        renderer.sortingOrder = layer::notices;
        renderer.width = 4.f;
        renderer.height = 1.5f;
        root.transform.localPosition = {0.f, 0.f, -30.f};
        root.addComponent<NoMoreMoves>();
        auto& timing = root.addComponent<ParticleEffect>();
        timing.startLifetime = 1.f;
        timing.duration = 1.f;
        timing.count = 0;
        root.addComponent<Lifespan>();
    });
}

void registerInterface(Templates& templates) {
    // A cell's floating score: shown at a tenth of its size, so its type is ten times larger.
    templates.add("Prefabs/UI/scoreHUD", [](GameObject& root) {
        auto& text = root.addComponent<TextMesh>();
        text.fontSize = 3.6f;
        text.color = {1.f, 0.96f, 0.6f, 1.f};
        text.sortingOrder = layer::scores;
        auto& animator = root.addComponent<Animator>();
        // The score rises from its cell while it shows; each new score starts again from the cell.
        animator.clips["HubScorePopUp"] = [home = std::optional<Vec3>()](GameObject& score) mutable {
            if (!home) {
                home = score.transform.localPosition;
            }
            TweenManager& tweens = score.engine().tweens();
            tweens.cancel(score);
            score.transform.localPosition = *home;
            tweens.moveLocal(score, {home->x, home->y + 0.6f, home->z}, 0.7f).ease(Ease::easeOutCubic);
        };
        root.addComponent<HUDPopUp>();
    });
    templates.add("Prefabs/UI/missionItem", [](GameObject& root) {
        auto& slot = root.addComponent<SpriteRenderer>();
        slot.sprite = "art/ui/missionSlot";
        slot.sortingOrder = layer::hud;
        slot.width = slot.height = 1.05f;
        GameObject& icon = root.createChild("icon");
        icon.transform.localPosition = {0.f, 0.14f, 0.f};
        icon.transform.localScale = {0.62f, 0.62f, 1.f};
        icon.addComponent<SpriteRenderer>().sortingOrder = layer::hud + 1;
        GameObject& countText = root.createChild("count");
        countText.transform.localPosition = {0.f, -0.33f, 0.f};
        auto& count = countText.addComponent<TextMesh>();
        count.fontSize = 0.26f;
        count.sortingOrder = layer::hud + 2;
        GameObject& mark = root.createChild("done");
        mark.transform.localPosition = {0.3f, -0.3f, 0.f};
        mark.transform.localScale = {0.45f, 0.45f, 1.f};
        auto& tick = mark.addComponent<SpriteRenderer>();
        tick.sprite = "art/ui/tick";
        tick.sortingOrder = layer::hud + 3;
        mark.setActive(false);
    });
}

} // namespace

const std::vector<std::string>& fruitNames() {
    static const std::vector<std::string> names = {"apple",      "banana", "grape",     "orange", "pear",
                                                   "strawberry", "lemon",  "blueberry", "plum"};
    return names;
}

void registerGameTemplates(Engine& engine, bool presenting) {
    Templates& templates = engine.templates();
    registerPieces(templates, presenting);
    registerPanels(templates);
    registerEffects(templates);
    registerInterface(templates);
    registerBoosterTemplates(templates);
    registerShopTemplates(templates);
    registerSpinTemplates(templates);
}

} // namespace orchard
