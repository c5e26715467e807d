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
        const std::string base = "Prefabs/Fruit/" + fruit;
        for (const char* suffix : {"", "_h", "_v", "_zpow"}) {
            templates.add(base + suffix, sprite(base + suffix));
        }
    }
    templates.add("Prefabs/Pieces/five", sprite("Prefabs/Pieces/five"));
    templates.add("Prefabs/Pieces/six", sprite("Prefabs/Pieces/six"));
    templates.add("Prefabs/Pieces/worm1", sprite("Prefabs/Pieces/worm1", 1.f, 1.f, "sau1"));
    templates.add("Prefabs/Pieces/worm2", sprite("Prefabs/Pieces/worm2", 1.f, 1.f, "sau2"));
}

void registerPanels(Templates& templates) {
    for (const char* panel : {"tile", "tile2", "lock", "rock", "ice", "shaded", "portalA", "portalB"}) {
        const std::string path = std::string("Prefabs/Panels/") + panel;
        // Panel visuals are what a click on a cell lands on.
        templates.add(path, [path](GameObject& root) {
            sprite(path)(root);
            root.addComponent<BoxCollider2D>();
        });
    }
}

void registerEffects(Templates& templates) {
    templates.add("Prefabs/Effects/destroy", effect("Prefabs/Effects/destroy", 0.6f));
    templates.add("Prefabs/Effects/lineH", sprite("Prefabs/Effects/lineH", 9.f, 1.f));
    templates.add("Prefabs/Effects/lineV", sprite("Prefabs/Effects/lineV", 1.f, 9.f));
    templates.add("Prefabs/Effects/lineTRBL", effect("Prefabs/Effects/lineTRBL", 1.f));
    templates.add("Prefabs/Effects/lineTLBR", effect("Prefabs/Effects/lineTLBR", 1.f));
    templates.add("Prefabs/Effects/star", effect("Prefabs/Effects/star", 1.f));
    templates.add("Prefabs/Effects/rainbow", sprite("Prefabs/Effects/rainbow"));
    templates.add("Prefabs/Effects/growing", sprite("Prefabs/Effects/growing", 2.f, 2.f));
    templates.add("Prefabs/Effects/bomb", sprite("Prefabs/Effects/bomb", 3.f, 3.f));
    templates.add("Prefabs/Effects/bombx3", sprite("Prefabs/Effects/bombx3", 3.f, 3.f));
    templates.add("Prefabs/Effects/rockHit", effect("Prefabs/Effects/rockHit", 0.6f));
    templates.add("Prefabs/Effects/lockHit", effect("Prefabs/Effects/lockHit", 0.6f));
    templates.add("Prefabs/Effects/iceHit", effect("Prefabs/Effects/iceHit", 0.6f));
    templates.add("Prefabs/Effects/shadeHit", effect("Prefabs/Effects/shadeHit", 0.6f));
    templates.add("Prefabs/Effects/convert", sprite("Prefabs/Effects/convert"));
    templates.add("Prefabs/Effects/treasure", effect("Prefabs/Effects/treasure", 1.f));
    templates.add("Prefabs/Effects/noMoreMoves", [](GameObject& root) {
        auto& renderer = root.addComponent<SpriteRenderer>();
        renderer.sprite = "Prefabs/Effects/noMoreMoves";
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
        root.addComponent<SpriteRenderer>().sprite = "Prefabs/UI/missionSlot";
        root.createChild("icon").addComponent<SpriteRenderer>();
        auto& count = root.createChild("count").addComponent<TextMesh>();
        count.fontSize = 0.3f;
        GameObject& mark = root.createChild("done");
        mark.addComponent<SpriteRenderer>().sprite = "Prefabs/UI/tick";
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
