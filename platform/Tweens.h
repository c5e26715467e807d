#pragma once

#include "platform/Easing.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orchard {

class GameObject;
class Random;
class TweenManager;

// Numbers every tween made by one engine; an id is never handed out twice.
using TweenId = uint64_t;

// A copyable reference to one tween, for setting it up right after it is made:
// `tweens.move(fruit, slot, 0.2f).ease(Ease::easeOutBack).onComplete(land)`. Setters on a tween
// that has finished or been cancelled do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, TweenId id) : manager(manager), tweenId(id) {}

    TweenHandle ease(Ease curve) const;
    // One cycle is there and back, each way taking the tween's duration; a negative count repeats
    // until cancelled. A finite ping-pong ends back on the start value.
    TweenHandle pingPong(int cycles = -1) const;
    // Holds the tween this long before it starts; ignored once it has started.
    TweenHandle delay(float seconds) const;
    // Runs once when the tween reaches its end, never when it is cancelled or its target dies.
    TweenHandle onComplete(std::function<void()> callback) const;
    // A shake draws its offsets from this source instead of the game's. What is only shown must
    // not take draws from the game's sequence, or showing it would change how the game plays.
    TweenHandle drawFrom(Random& source) const;
    TweenId id() const { return tweenId; }

private:
    TweenManager* manager = nullptr;
    TweenId tweenId = 0;
};

// Animates transforms and plain numbers over game time. Each tween follows one object and is
// dropped silently once that object is destroyed. Start values are read when a tween starts
// running, after its delay, so a tween queued behind another starts from wherever that one ended.
// Tweens made while the manager is updating (from a callback) start on the next update.
class TweenManager {
public:
    explicit TweenManager(Random& random) : random(random) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // World position.
    TweenHandle move(GameObject& object, Vec3 to, float seconds);
    TweenHandle moveLocal(GameObject& object, Vec3 to, float seconds);
    TweenHandle scale(GameObject& object, Vec3 to, float seconds);
    // Local rotation about z.
    TweenHandle rotate(GameObject& object, float toDegrees, float seconds);
    // Swing `vibrato` times about the start, first towards start + punch, fading out and ending
    // exactly on the start. Elasticity (0..1) is how far the swings go back past the start.
    TweenHandle punchScale(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                           float elasticity = 1.f);
    TweenHandle punchPosition(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                              float elasticity = 1.f);
    // Jumps between `vibrato` random local offsets within the strength, shrinking to none at the
    // end. The offsets come from the engine's seeded Random, so a replay shakes the same way.
    TweenHandle shakePosition(GameObject& object, Vec3 strength, float seconds, int vibrato = 10);
    // World position along the cubic Bézier from points[0] through the controls points[1] and
    // points[2] to points[3].
    TweenHandle movePath(GameObject& object, std::array<Vec3, 4> points, float seconds);
    // Calls onUpdate with the eased number on every update while `owner` lives.
    TweenHandle value(GameObject& owner, float from, float to, float seconds,
                      std::function<void(float)> onUpdate);

    // Stops without completing: values stay where they are and onComplete is not called.
    void cancel(GameObject& object);
    void cancel(TweenId id);
    bool isActive(TweenId id) const;
    bool isTweening(const GameObject& object) const;
    size_t activeCount() const;

    // The curve for tweens made from now on without an ease of their own.
    void setDefaultEase(Ease curve) { defaultCurve = curve; }
    Ease defaultEase() const { return defaultCurve; }

    // Advances every tween by one frame. Called by the engine once a frame.
    void update(double seconds);

private:
    friend class TweenHandle;

    // How a tween gets from its start to its end.
    enum class Shape : uint8_t { straight, path, punch, shake };
    // What it drives.
    enum class Channel : uint8_t { worldPosition, localPosition, localScale, localRotation, callback };

    struct Tween {
        TweenId id = 0;
        Weak<GameObject> target;
        Shape shape = Shape::straight;
        Channel channel = Channel::callback;
        Ease curve = Ease::linear;
        bool started = false;
        bool removed = false;
        // Rotations and plain numbers use only x.
        Vec3 from;
        Vec3 to;
        Vec3 control1;
        Vec3 control2;
        // The punch, or the shake strength.
        Vec3 amount;
        int vibrato = 1;
        float elasticity = 1.f;
        // Ping-pong cycles: 0 for none, negative for endless.
        int cycles = 0;
        double duration = 0.0;
        double delay = 0.0;
        // Time since the tween was made, its delay included.
        double time = 0.0;
        // The shake segment being crossed, and which way of a ping-pong it belongs to.
        int64_t shakeLeg = 0;
        int shakeSegment = -1;
        Vec3 shakeFrom;
        Vec3 shakeTo;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        // Where a shake's offsets come from; null for the game's source.
        Random* chance = nullptr;
    };

    Tween& add(GameObject& target, Shape shape, Channel channel, float seconds);
    TweenHandle handleOf(const Tween& tween) { return {this, tween.id}; }
    Tween* find(TweenId id);
    const Tween* find(TweenId id) const;
    void markRemoved(Tween& tween);
    void removeMarked();

    void advance(Tween& tween, double seconds);
    void begin(Tween& tween, GameObject& target);
    bool hasEnded(const Tween& tween) const;
    void finish(Tween& tween, GameObject& target);
    Vec3 sample(Tween& tween, int64_t leg, float eased);
    Vec3 shakeOffset(Tween& tween, int64_t leg, float eased);
    Vec3 shakePoint(const Tween& tween, int index);
    void write(Tween& tween, GameObject& target, Vec3 value);

    Random& random;
    // Ordered by id. While updating, new tweens wait in `incoming` so that `tweens` never moves
    // under a callback that is running.
    std::vector<Tween> tweens;
    std::vector<Tween> incoming;
    TweenId lastId = 0;
    Ease defaultCurve = Ease::easeOutQuad;
    bool updating = false;
    bool hasRemoved = false;
};

} // namespace orchard
