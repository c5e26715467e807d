#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vec.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orchard {

struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    friend bool operator==(Color, Color) = default;
};

// An axis-aligned box in world units.
struct Bounds {
    Vec3 center;
    Vec3 size;
    bool empty() const { return size.x == 0.f && size.y == 0.f && size.z == 0.f; }
};

// Anything that draws: it knows how big it is on screen. The front end decides how.
class Renderer : public Component {
public:
    // Width and height in world units at scale 1, centred on the object.
    float width = 1.f;
    float height = 1.f;
    Color color;
    // Drawing goes by sorting order first (higher on top), then by depth (nearer on top).
    int sortingOrder = 0;
    // Never moves or changes on its own: the front end may paint it once into the backdrop, under
    // everything else, and only again when such renderers come, go or move.
    bool partOfBackdrop = false;

    Bounds bounds() const;
};

// A picture by resource path, e.g. "Prefabs/Fruit/apple" (an .svg or .png under assets/).
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    // A picture made while playing (a downloaded icon, say): its file's bytes, drawn whole and
    // centred in place of the sprite.
    std::shared_ptr<const std::string> picture;
};

// Text drawn in the world (score pops, banners) or on the screen canvas (labels, counters).
class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 1.f;
    // Text on the canvas is laid out in screen space instead of world space.
    bool onCanvas = false;
};

// Plays named animation states. A state may have a clip: a function that animates the object
// (usually with tweens) when the state is played; every state is remembered either way.
class Animator : public Component {
public:
    using Clip = std::function<void(GameObject& object)>;

    void play(std::string_view state) {
        currentState = state;
        ++playCount;
        auto clip = clips.find(currentState);
        if (clip != clips.end()) {
            clip->second(gameObject());
        }
    }
    void setTrigger(std::string_view trigger) { lastTrigger = trigger; }

    std::map<std::string, Clip> clips;
    std::string currentState;
    std::string lastTrigger;
    uint64_t playCount = 0;
};

// A burst of particles; the front end draws it, the game only needs its timings.
class ParticleEffect : public Component {
public:
    float startLifetime = 1.f;
    float duration = 1.f;
    Color color;
    int count = 12;
};

} // namespace orchard
