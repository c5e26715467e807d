/*
 * Fills the engine's template registry with recipes that build the game's objects: pieces, cell
 * panels, effects, floating scores and mission slots, with boosters, shop and spin added by
 * functions from their own headers. Small functions return factories, lambdas that keep their
 * picture path and numbers by value and do the work when called with a root object. Factories can
 * wrap one another: bursting runs the factory it was given and then adds motion to the same root.
 * Objects refer to other templates by path string, so a key changed in one place must be changed
 * wherever it is spelled. The numbers in the layer namespace decide what draws over what across
 * all the groups.
 */
#include "scenes/GameTemplates.h"

#include "effects/Burst.h"
#include "effects/GP_ParticalScripts.h"
#include "effects/LineBeam.h"
#include "effects/ParticleCleanUp.h"
#include "effects/ScoreVisuals.h"
#include "extras/GP_BugScripts.h"
#include "level/MissionCounter.h"
#include "platform/Engine.h"
#include "scenes/BoosterTray.h"
#include "scenes/Breathing.h"
#include "scenes/CheckerTile.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <string_view>

namespace orchard {

namespace {

// Drawing layers, bottom to top.
namespace layer {
// The gaps between the values leave room for parts of one object. A fruit uses 0 to 3 and a
// special's glow -1, so both stay over the shading and portals at -5 and under a lock, rock or ice
// at 5.
constexpr int tiles = -10;
constexpr int underPieces = -5;
constexpr int pieces = 0;
constexpr int overPieces = 5;
constexpr int effects = 10;
constexpr int scores = 15;
constexpr int notices = 20;
// Mission slots use 30 to 33, and the level menu in LevelMenus.cpp starts at 35, so a part placed
// higher than 34 here would reach into the menu's layers.
constexpr int hud = 30;
constexpr int results = 50;
} // namespace layer

// Shows one sprite of the given size (world units at scale 1) on the object. Templates made
// for every new fruit call it straight, without a template of their own for each part.
void showSprite(GameObject& object, std::string_view path, int order, float width = 1.f, float height = 1.f) {
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite = path;
    renderer.sortingOrder = order;
    renderer.width = width;
    renderer.height = height;
}

// A template whose root shows one sprite of the given size.
Templates::Factory sprite(std::string path, int order, float width = 1.f, float height = 1.f) {
    // The path is moved into the lambda, which then owns its string and can build object after
    // object long after the caller's argument is gone.
    return [path = std::move(path), order, width, height](GameObject& root) {
        showSprite(root, path, order, width, height);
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
        // The asked-for time is split evenly between a particle's life and the emitting time, so
        // the two add up to it: 0.6 gives 0.3 and 0.3.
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
        showSprite(root, path, layer::pieces);
        // The order of creation gives the children their indices, so the overlay has to come
        // before the counter, and inside the counter the text before the mark. A new child belongs
        // after these, or code that reaches them by index would get the wrong part.
        GameObject& overlay = root.createChild("bomb");
        showSprite(overlay, "art/pieces/fruitBomb", layer::pieces + 1);
        overlay.setActive(false);
        GameObject& counter = root.createChild("counter");
        // Towards the lower right corner: the mark is 0.45 wide, so at scale 1 it reaches 0.28 +
        // 0.225 = 0.505, level with the fruit's own edge at 0.5.
        counter.transform.localPosition = {0.28f, -0.28f, 0.f};
        GameObject& text = counter.createChild("text");
        auto& count = text.addComponent<TextMesh>();
        count.fontSize = 0.3f;
        // The number is drawn at 3, over the warning mark at 2 and the bomb overlay at 1, so
        // neither can cover it.
        count.sortingOrder = layer::pieces + 3;
        GameObject& mark = counter.createChild("warning");
        showSprite(mark, "art/pieces/fruitBombWarning", layer::pieces + 2, 0.45f, 0.45f);
        // The mark has its own switch besides the counter's. Activating the counter shows the
        // number alone, and the mark appears when it is activated as well.
        mark.setActive(false);
        counter.setActive(false);
    };
}

// A special piece: its picture, and with presentation a glow under it that breathes. The glow is a
// child with its own picture, so the piece keeps the size and collider its own picture gives it.
Templates::Factory special(std::string path, bool presenting) {
    return [path = std::move(path), presenting](GameObject& root) {
        showSprite(root, path, layer::pieces);
        if (presenting) {
            // Without presentation the child is not created at all, so code that looks for the
            // glow has to cope with its absence.
            GameObject& glow = root.createChild("glow");
            // One layer below the piece and 1.35 wide against 1, the glow shows as a rim of 0.175
            // on each side. The breathing sits on the child, so the piece's own scale is left
            // alone.
            showSprite(glow, "art/pieces/glow", layer::pieces - 1, 1.35f, 1.35f);
            glow.addComponent<Breathing>();
        }
    };
}

// A worm plays its idle animation now and then.
Templates::Factory worm(std::string path) {
    return [path = std::move(path)](GameObject& root) {
        showSprite(root, path, layer::pieces);
        root.addComponent<Animator>();
        root.addComponent<GP_BugScripts>();
    };
}

// Each fruit name yields four templates, so nine names and the four fixed pieces below make 40.
// The presenting flag is handed to the specials; plain fruits and worms are the same with or
// without it.
void registerPieces(Templates& templates, bool presenting) {
    for (const std::string& name : fruitNames()) {
        templates.add("Prefabs/Fruit/" + name, fruit("art/fruit/" + name));
        // The suffix goes into both the template key and the art path: "apple" with "_h" is
        // registered as Prefabs/Fruit/apple_h and shows art/fruit/apple_h.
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
    // The layer chosen here also decides the backdrop flag set below, so moving a panel to or from
    // the tile layer changes more than its drawing order.
    const PanelArt panels[] = {{"tile", layer::tiles},          {"tile2", layer::tiles},
                               {"lock", layer::overPieces},     {"rock", layer::overPieces},
                               {"ice", layer::overPieces},      {"shaded", layer::underPieces},
                               {"portalA", layer::underPieces}, {"portalB", layer::underPieces}};
    // The table is local to this function, so each factory takes its own copy of the art path and
    // the order instead of a reference to the entry.
    for (const PanelArt& panel : panels) {
        const std::string path = std::string("Prefabs/Panels/") + panel.name;
        // Panel visuals are what a click on a cell lands on.
        templates.add(path,
                      [art = std::string("art/panels/") + panel.name, order = panel.order](GameObject& root) {
                          showSprite(root, art, order);
                          // True for "tile" and "tile2", the two entries on the tile layer, and
                          // false for locks, rocks, ice, shading and portals.
                          root.getComponent<SpriteRenderer>()->partOfBackdrop = order == layer::tiles;
                          root.addComponent<BoxCollider2D>();
                          // Of the two tile templates just this one is told the picture of the
                          // other shade. "tile2" shows that same picture and gets no CheckerTile.
                          if (art == "art/panels/tile") {
                              root.addComponent<CheckerTile>().otherShade = "art/panels/tile2";
                          }
                      });
    }
}

// The effect `base` builds, moving as `shape` says; its sparks come from the spark template.
Templates::Factory bursting(Templates::Factory base, BurstShape shape) {
    return [base = std::move(base), shape](GameObject& root) {
        // The base runs first so that the picture is on the object before the burst is added. What
        // else the object carries depends on the base: one made by effect() brings a Lifespan, one
        // made by sprite() does not.
        base(root);
        auto& burst = root.addComponent<Burst>();
        burst.shape = shape;
        // The same key is registered in registerEffects. It is set even for shapes that name no
        // sparks, so a shape can be given sparks later without touching this function.
        burst.sparkTemplate = "Prefabs/Effects/spark";
    };
}

// A line power's beam: cells of the beam and a running front, laid over the board's cells.
Templates::Factory lineBeam(bool vertical) {
    return [vertical](GameObject& root) {
        // The root gets no picture of its own; what is seen comes from the cell and front
        // templates named below.
        auto& beam = root.addComponent<LineBeam>();
        beam.vertical = vertical;
        // Cells have a picture for each direction, while both directions share one front. These
        // names must match the keys in registerEffects exactly.
        beam.cellTemplate = vertical ? "Prefabs/Effects/beamCellV" : "Prefabs/Effects/beamCellH";
        beam.frontTemplate = "Prefabs/Effects/beamFront";
    };
}

// Warm sparks for blasts, cool ones for the five's colour sweep.
constexpr Color blastSpark{1.f, 0.86f, 0.45f, 1.f};
constexpr Color sweepSpark{0.85f, 0.75f, 1.f, 1.f};

// The shapes use designated initialisers, which must follow the order in which BurstShape declares
// its fields. A field left out keeps the struct's default, which is how pop and hit come by their
// spark settings.
void registerEffects(Templates& templates) {
    // Every cleared piece, a diamond wave's cells among them, pops out and fades.
    const BurstShape pop{.fromScale = 0.6f,
                         .toScale = 1.3f,
                         .growTime = 0.3f,
                         .growEase = Ease::easeOutCubic,
                         .fadeAfter = 0.15f,
                         .fadeTime = 0.45f};
    // A panel's strike and the other small effects swell a little as they fade.
    const BurstShape hit{
        .fromScale = 0.7f, .toScale = 1.15f, .growTime = 0.2f, .fadeAfter = 0.3f, .fadeTime = 0.3f};
    // The pop's delay and fade, 0.15 + 0.45, add up to the 0.6 seconds given to the effect. Change
    // one and the other should follow, or the object may go before it has faded or linger after
    // it.
    templates.add("Prefabs/Effects/destroy", bursting(effect("art/effects/destroy", 0.6f), pop));
    templates.add("Prefabs/Effects/lineH", lineBeam(false));
    templates.add("Prefabs/Effects/lineV", lineBeam(true));
    // The beam's cells, its front and the sparks are bare pictures with no Lifespan or Burst, so
    // their movement and removal are up to whatever creates them. The front and the sparks draw
    // one layer above the cells.
    templates.add("Prefabs/Effects/beamCellH", sprite("art/effects/beamH", layer::effects));
    templates.add("Prefabs/Effects/beamCellV", sprite("art/effects/beamV", layer::effects));
    templates.add("Prefabs/Effects/beamFront", sprite("art/effects/beamHead", layer::effects + 1));
    templates.add("Prefabs/Effects/spark", sprite("art/effects/spark", layer::effects + 1, 0.45f, 0.45f));
    templates.add("Prefabs/Effects/lineTRBL", bursting(effect("art/effects/lineTRBL", 1.f), hit));
    templates.add("Prefabs/Effects/lineTLBR", bursting(effect("art/effects/lineTLBR", 1.f), hit));
    templates.add("Prefabs/Effects/star", bursting(effect("art/effects/star", 1.f), hit));
    // A still picture as well: nothing in this template moves it, fades it or takes it away.
    templates.add("Prefabs/Effects/rainbow", sprite("art/effects/rainbow", layer::effects));
    // The picture is 2 units wide, so it grows from 0.8 to 2.2. With 1.6 seconds of delay and 0.4
    // of fade it stays far longer than the blasts, and of the shapes here it alone asks for a
    // throb.
    templates.add("Prefabs/Effects/growing", bursting(sprite("art/effects/growing", layer::effects, 2.f, 2.f),
                                                      {.fromScale = 0.4f,
                                                       .toScale = 1.1f,
                                                       .growTime = 0.3f,
                                                       .throb = 0.12f,
                                                       .fadeAfter = 1.6f,
                                                       .fadeTime = 0.4f,
                                                       .sparks = 8,
                                                       .sparkReach = 1.8f,
                                                       .sparkTime = 0.6f,
                                                       .sparkColor = sweepSpark}));
    // Three units of art at these scales run from 0.9 to 3.45 units, and delay and fade together
    // take half a second.
    templates.add("Prefabs/Effects/bomb", bursting(sprite("art/effects/bomb", layer::effects, 3.f, 3.f),
                                                   {.fromScale = 0.3f,
                                                    .toScale = 1.15f,
                                                    .growTime = 0.25f,
                                                    .growEase = Ease::easeOutCubic,
                                                    .fadeAfter = 0.15f,
                                                    .fadeTime = 0.35f,
                                                    .sparks = 10,
                                                    .sparkReach = 2.2f,
                                                    .sparkTime = 0.5f,
                                                    .sparkColor = blastSpark}));
    // Starts at the same 0.9 units as the single bomb but ends at 4.8, with more sparks that reach
    // further and a delay and fade of 0.95 seconds in all.
    templates.add("Prefabs/Effects/bombx3", bursting(sprite("art/effects/bombx3", layer::effects, 3.f, 3.f),
                                                     {.fromScale = 0.3f,
                                                      .toScale = 1.6f,
                                                      .growTime = 0.35f,
                                                      .growEase = Ease::easeOutCubic,
                                                      .fadeAfter = 0.45f,
                                                      .fadeTime = 0.5f,
                                                      .sparks = 14,
                                                      .sparkReach = 3.f,
                                                      .sparkTime = 0.7f,
                                                      .sparkColor = blastSpark}));
    templates.add("Prefabs/Effects/rockHit", bursting(effect("art/effects/rockHit", 0.6f), hit));
    templates.add("Prefabs/Effects/lockHit", bursting(effect("art/effects/lockHit", 0.6f), hit));
    templates.add("Prefabs/Effects/iceHit", bursting(effect("art/effects/iceHit", 0.6f), hit));
    templates.add("Prefabs/Effects/shadeHit", bursting(effect("art/effects/shadeHit", 0.6f), hit));
    // No spark colour is given, so the six sparks take the default one from BurstShape instead of
    // the blast or sweep colour.
    templates.add("Prefabs/Effects/convert",
                  bursting(sprite("art/effects/convert", layer::effects), {.fromScale = 0.2f,
                                                                           .toScale = 1.2f,
                                                                           .growTime = 0.25f,
                                                                           .fadeAfter = 0.4f,
                                                                           .fadeTime = 0.4f,
                                                                           .sparks = 6,
                                                                           .sparkReach = 1.1f,
                                                                           .sparkTime = 0.45f}));
    templates.add("Prefabs/Effects/treasure", bursting(effect("art/effects/treasure", 1.f), hit));
    // Unlike the bombs above, this one is a plain picture without a burst, so the code that
    // creates it also has to animate and remove it.
    templates.add("Prefabs/Effects/fruitBombBlast",
                  sprite("art/effects/fruitBombBlast", layer::effects, 2.f, 2.f));
    // The burst on each star the result awards, over the result layer.
    templates.add("Prefabs/Effects/resultStar", [](GameObject& root) {
        // Layer 55 puts the burst over the result cards' buttons at 53 and their label at 54, and
        // still under the lessons, which start at 70.
        showSprite(root, "art/effects/star", layer::results + 5, 1.5f, 1.5f);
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
        // With a count of 0 no particles are asked for. The component is here for its times, 1
        // second of emitting and 1 of particle life, so that the Lifespan added next has a running
        // time to go by.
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
        // At a tenth of its size, 3.6 reads as 0.36 units on the board.
        text.fontSize = 3.6f;
        text.color = {1.f, 0.96f, 0.6f, 1.f};
        text.sortingOrder = layer::scores;
        auto& animator = root.addComponent<Animator>();
        // The score rises from its cell while it shows; each new score starts again from the cell.
        animator.clips["HubScorePopUp"] = [home = std::optional<Vec3>()](GameObject& score) mutable {
            // The starting place is noted on the first play and not while building, because the
            // object is put on its cell after this factory has run. The value lives in this
            // object's own clip, so each score keeps its own home. It is never noted again: an
            // object moved later would still jump back to the first place.
            if (!home) {
                home = score.transform.localPosition;
            }
            TweenManager& tweens = score.engine().tweens();
            // A rise still under way has to stop before the position is reset, or it would go on
            // writing its own positions over the new start.
            tweens.cancel(score);
            score.transform.localPosition = *home;
            // The goal is counted from home and not from where the text is now. A score
            // interrupted at 0.3 up therefore rises to 0.6 again, instead of climbing to 0.9 and
            // drifting away from its cell.
            tweens.moveLocal(score, {home->x, home->y + 0.6f, home->z}, 0.7f).ease(Ease::easeOutCubic);
        };
        root.addComponent<HUDPopUp>();
    });
    templates.add("Prefabs/UI/missionItem", [](GameObject& root) {
        // Within the slot the layers are 30 for the frame and ring, 31 for the icon, 32 for the
        // two texts and 33 for the tick.
        auto& slot = root.addComponent<SpriteRenderer>();
        slot.sprite = "art/ui/missionSlot";
        slot.sortingOrder = layer::hud;
        slot.width = slot.height = 1.05f;
        GameObject& icon = root.createChild("icon");
        icon.transform.localPosition = {0.f, 0.14f, 0.f};
        icon.transform.localScale = {0.62f, 0.62f, 1.f};
        // No picture is named here, since it depends on the mission; the code that fills the slot
        // has to set it.
        icon.addComponent<SpriteRenderer>().sortingOrder = layer::hud + 1;
        GameObject& countText = root.createChild("count");
        countText.transform.localPosition = {0.f, -0.33f, 0.f};
        auto& count = countText.addComponent<TextMesh>();
        count.fontSize = 0.26f;
        count.sortingOrder = layer::hud + 2;
        // The level logic's own count words; the player reads the counter's below.
        count.color.a = 0.f;
        // The tick sits almost where the number does and one layer above it, so it covers the
        // number once it is switched on.
        GameObject& mark = root.createChild("done");
        mark.transform.localPosition = {0.f, -0.3f, 0.f};
        mark.transform.localScale = {0.4f, 0.4f, 1.f};
        auto& tick = mark.addComponent<SpriteRenderer>();
        tick.sprite = "art/ui/tick";
        tick.sortingOrder = layer::hud + 3;
        mark.setActive(false);
        GameObject& ringObject = root.createChild("ring");
        // Ring and frame share one sorting order, so that order alone does not decide which is in
        // front. The small z offset is what sets the ring apart in depth.
        ringObject.transform.localPosition = {0.f, 0.14f, -0.05f};
        auto& ring = ringObject.addComponent<SpriteRenderer>();
        ring.width = ring.height = 0.86f;
        ring.sortingOrder = layer::hud;
        GameObject& toCatchText = root.createChild("toCatch");
        // This is the exact spot and layer of the invisible count above. Giving that one its alpha
        // back would print two numbers over each other.
        toCatchText.transform.localPosition = {0.f, -0.33f, 0.f};
        auto& toCatch = toCatchText.addComponent<TextMesh>();
        toCatch.fontSize = 0.3f;
        toCatch.sortingOrder = layer::hud + 2;
        // Added last, when the parts it works with exist. It holds them by weak references and a
        // handle, so it does not keep them alive, and a part added to the slot has to be wired
        // here too.
        auto& counter = root.addComponent<MissionCounter>();
        counter.ring = Component::weakOf(ring);
        counter.toCatch = Component::weakOf(toCatch);
        counter.doneMark = mark.handle();
    });
}

} // namespace

// The list is built on the first call and the same object is returned from then on, so callers may
// keep the reference. A name added here makes registerPieces register four more templates, so it
// needs four pictures: the plain one and those ending in _h, _v and _zpow.
const std::vector<std::string>& fruitNames() {
    static const std::vector<std::string> names = {"apple",      "banana", "grape",     "orange", "pear",
                                                   "strawberry", "lemon",  "blueberry", "plum"};
    return names;
}

// Everything goes into the engine's one registry, so keys have to be distinct across all these
// groups. The presenting flag reaches the pieces alone; the other groups are registered the same
// way for both values.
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
