#include "scenes/GameTemplates.h"

#include "engine/ScoreVisuals.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

// A template whose root shows one sprite of the given size (world units at scale 1).
Templates::Factory sprite(std::string path, float width = 1.f, float height = 1.f, std::string tag = {}) {
    return [path = std::move(path), width, height, tag = std::move(tag)](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = path;
        renderer.width = width;
        renderer.height = height;
        root.tag = tag;
    };
}

// An effect that removes itself once its particles are done.
Templates::Factory effect(std::string path, float lifetime, Color color = {}) {
    return [path = std::move(path), lifetime, color](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = path;
        renderer.color = color;
        auto& particles = root.addComponent<ParticleEffect>();
        particles.startLifetime = lifetime * 0.5f;
        particles.duration = lifetime * 0.5f;
        particles.color = color;
        root.addComponent<Lifespan>();
    };
}

void registerPieces(Templates& templates) {
    for (const std::string& fruit : fruitNames()) {
        for (const char* suffix : {"", "_h", "_v", "_zpow"}) {
            templates.add("Prefabs/Fruit/" + fruit + suffix, sprite("art/fruit/" + fruit + suffix));
        }
    }
    templates.add("Prefabs/Pieces/five", sprite("art/pieces/five"));
    templates.add("Prefabs/Pieces/six", sprite("art/pieces/six"));
    templates.add("Prefabs/Pieces/worm1", sprite("art/pieces/worm1", 1.f, 1.f, "sau1"));
    templates.add("Prefabs/Pieces/worm2", sprite("art/pieces/worm2", 1.f, 1.f, "sau2"));
}

void registerPanels(Templates& templates) {
    for (const char* panel : {"tile", "tile2", "lock", "rock", "ice", "shaded", "portalA", "portalB"}) {
        const std::string path = std::string("Prefabs/Panels/") + panel;
        // Panel visuals are what a click on a cell lands on.
        templates.add(path, [art = std::string("art/panels/") + panel](GameObject& root) {
            sprite(art)(root);
            root.addComponent<BoxCollider2D>();
        });
    }
}

void registerEffects(Templates& templates) {
    templates.add("Prefabs/Effects/destroy", effect("art/effects/destroy", 0.6f));
    templates.add("Prefabs/Effects/lineH", sprite("art/effects/lineH", 9.f, 1.f));
    templates.add("Prefabs/Effects/lineV", sprite("art/effects/lineV", 1.f, 9.f));
    templates.add("Prefabs/Effects/lineTRBL", effect("art/effects/lineTRBL", 1.f));
    templates.add("Prefabs/Effects/lineTLBR", effect("art/effects/lineTLBR", 1.f));
    templates.add("Prefabs/Effects/star", effect("art/effects/star", 1.f));
    templates.add("Prefabs/Effects/rainbow", sprite("art/effects/rainbow"));
    templates.add("Prefabs/Effects/growing", sprite("art/effects/growing", 2.f, 2.f));
    templates.add("Prefabs/Effects/bomb", sprite("art/effects/bomb", 3.f, 3.f));
    templates.add("Prefabs/Effects/bombx3", sprite("art/effects/bombx3", 3.f, 3.f));
    templates.add("Prefabs/Effects/rockHit", effect("art/effects/rockHit", 0.6f));
    templates.add("Prefabs/Effects/lockHit", effect("art/effects/lockHit", 0.6f));
    templates.add("Prefabs/Effects/iceHit", effect("art/effects/iceHit", 0.6f));
    templates.add("Prefabs/Effects/shadeHit", effect("art/effects/shadeHit", 0.6f));
    templates.add("Prefabs/Effects/convert", sprite("art/effects/convert"));
    templates.add("Prefabs/Effects/treasure", effect("art/effects/treasure", 1.f));
    templates.add("Prefabs/Effects/noMoreMoves", [](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = "art/effects/noMoreMoves";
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
    templates.add("Prefabs/UI/scoreHUD", [](GameObject& root) {
        auto& text = root.addComponent<TextMesh>();
        text.fontSize = 0.35f;
        root.addComponent<Animator>();
        root.addComponent<HUDPopUp>();
    });
    templates.add("Prefabs/UI/missionItem", [](GameObject& root) {
        root.addComponent<SpriteRenderer>().sprite = "art/ui/missionSlot";
        root.createChild("icon").addComponent<SpriteRenderer>();
        auto& count = root.createChild("count").addComponent<TextMesh>();
        count.fontSize = 0.3f;
        GameObject& mark = root.createChild("done");
        mark.addComponent<SpriteRenderer>().sprite = "art/ui/tick";
        mark.setActive(false);
    });
}

} // namespace

const std::vector<std::string>& fruitNames() {
    static const std::vector<std::string> names = {"apple",      "banana", "grape",     "orange", "pear",
                                                   "strawberry", "lemon",  "blueberry", "plum"};
    return names;
}

void registerGameTemplates(Engine& engine) {
    Templates& templates = engine.templates();
    registerPieces(templates);
    registerPanels(templates);
    registerEffects(templates);
    registerInterface(templates);
}

} // namespace orchard
