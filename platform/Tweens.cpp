#include "platform/Tweens.h"

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace orchard {

namespace {

// Exact at both ends, unlike a + (b - a) * t, so a ping-pong turns precisely on its values.
float mix(float a, float b, float t) {
    return a * (1.f - t) + b * t;
}

Vec3 mix(Vec3 a, Vec3 b, float t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)};
}

Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

// Half-waves out along the punch and back past the start, the ones going back cut down by the
// elasticity, all shrinking linearly to nothing at the end.
float punchWave(float t, int vibrato, float elasticity) {
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    return (1.f - t) * (wave < 0.f ? wave * elasticity : wave);
}

// Times arrive as floats, and 0.1f is a little more than six frames of 1/60 s. Deadlines allow
// for that rounding as well as the clock's own, so such a tween ends on the sixth frame.
bool hasReached(double elapsed, double deadline) {
    return elapsed + Clock::tolerance + deadline * std::numeric_limits<float>::epsilon() >= deadline;
}

// Which way of a ping-pong a run time falls in. Most tweens are on their first way, told without
// a division: for positive numbers a quotient rounds below 1 exactly when the dividend is the
// smaller.
double legOf(double runTime, double duration) {
    const double reached = runTime + Clock::tolerance;
    return reached < duration ? 0.0 : std::floor(reached / duration);
}

} // namespace

TweenHandle TweenHandle::ease(Ease curve) const {
    if (TweenManager::Tween* tween = manager ? manager->find(tweenId) : nullptr) {
        tween->curve = curve;
    }
    return *this;
}

TweenHandle TweenHandle::pingPong(int cycles) const {
    if (TweenManager::Tween* tween = manager ? manager->find(tweenId) : nullptr) {
        tween->cycles = std::max(cycles, -1);
    }
    return *this;
}

TweenHandle TweenHandle::delay(float seconds) const {
    TweenManager::Tween* tween = manager ? manager->find(tweenId) : nullptr;
    if (tween && !tween->started) {
        tween->delay = std::max(0.0, static_cast<double>(seconds));
    }
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> callback) const {
    if (TweenManager::Tween* tween = manager ? manager->find(tweenId) : nullptr) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::drawFrom(Random& source) const {
    if (TweenManager::Tween* tween = manager ? manager->find(tweenId) : nullptr) {
        tween->chance = &source;
    }
    return *this;
}

TweenHandle TweenManager::move(GameObject& object, Vec3 to, float seconds) {
    Tween& tween = add(object, Shape::straight, Channel::worldPosition, seconds);
    tween.to = to;
    return handleOf(tween);
}

TweenHandle TweenManager::moveLocal(GameObject& object, Vec3 to, float seconds) {
    Tween& tween = add(object, Shape::straight, Channel::localPosition, seconds);
    tween.to = to;
    return handleOf(tween);
}

TweenHandle TweenManager::scale(GameObject& object, Vec3 to, float seconds) {
    Tween& tween = add(object, Shape::straight, Channel::localScale, seconds);
    tween.to = to;
    return handleOf(tween);
}

TweenHandle TweenManager::rotate(GameObject& object, float toDegrees, float seconds) {
    Tween& tween = add(object, Shape::straight, Channel::localRotation, seconds);
    tween.to = {toDegrees, 0.f, 0.f};
    return handleOf(tween);
}

TweenHandle TweenManager::punchScale(GameObject& object, Vec3 punch, float seconds, int vibrato,
                                     float elasticity) {
    Tween& tween = add(object, Shape::punch, Channel::localScale, seconds);
    tween.amount = punch;
    tween.vibrato = std::max(vibrato, 1);
    tween.elasticity = std::clamp(elasticity, 0.f, 1.f);
    return handleOf(tween);
}

TweenHandle TweenManager::punchPosition(GameObject& object, Vec3 punch, float seconds, int vibrato,
                                        float elasticity) {
    Tween& tween = add(object, Shape::punch, Channel::localPosition, seconds);
    tween.amount = punch;
    tween.vibrato = std::max(vibrato, 1);
    tween.elasticity = std::clamp(elasticity, 0.f, 1.f);
    return handleOf(tween);
}

TweenHandle TweenManager::shakePosition(GameObject& object, Vec3 strength, float seconds, int vibrato) {
    Tween& tween = add(object, Shape::shake, Channel::localPosition, seconds);
    tween.amount = {std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)};
    tween.vibrato = std::max(vibrato, 1);
    return handleOf(tween);
}

TweenHandle TweenManager::movePath(GameObject& object, std::array<Vec3, 4> points, float seconds) {
    Tween& tween = add(object, Shape::path, Channel::worldPosition, seconds);
    tween.from = points[0];
    tween.control1 = points[1];
    tween.control2 = points[2];
    tween.to = points[3];
    return handleOf(tween);
}

TweenHandle TweenManager::value(GameObject& owner, float from, float to, float seconds,
                                std::function<void(float)> onUpdate) {
    Tween& tween = add(owner, Shape::straight, Channel::callback, seconds);
    tween.from = {from, 0.f, 0.f};
    tween.to = {to, 0.f, 0.f};
    tween.onUpdate = std::move(onUpdate);
    return handleOf(tween);
}

void TweenManager::cancel(GameObject& object) {
    for (std::vector<Tween>* list : {&tweens, &incoming}) {
        for (Tween& tween : *list) {
            if (!tween.removed && tween.target.get() == &object) {
                markRemoved(tween);
            }
        }
    }
    if (!updating) {
        removeMarked();
    }
}

void TweenManager::cancel(TweenId id) {
    if (Tween* tween = find(id)) {
        markRemoved(*tween);
    }
    if (!updating) {
        removeMarked();
    }
}

bool TweenManager::isActive(TweenId id) const {
    const Tween* tween = find(id);
    return tween && tween->target;
}

bool TweenManager::isTweening(const GameObject& object) const {
    for (const std::vector<Tween>* list : {&tweens, &incoming}) {
        for (const Tween& tween : *list) {
            if (!tween.removed && tween.target.get() == &object) {
                return true;
            }
        }
    }
    return false;
}

size_t TweenManager::activeCount() const {
    auto live = [](const Tween& tween) { return !tween.removed && tween.target; };
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(), live) +
                               std::count_if(incoming.begin(), incoming.end(), live));
}

// Tweens are only marked during the loop and only appended to `incoming`, so a callback may
// make or cancel any tween, its own included, without moving the one that is running.
void TweenManager::update(double seconds) {
    updating = true;
    for (Tween& tween : tweens) {
        advance(tween, seconds);
    }
    updating = false;
    tweens.insert(tweens.end(), std::make_move_iterator(incoming.begin()),
                  std::make_move_iterator(incoming.end()));
    incoming.clear();
    removeMarked();
}

TweenManager::Tween& TweenManager::add(GameObject& target, Shape shape, Channel channel, float seconds) {
    Tween& tween = (updating ? incoming : tweens).emplace_back();
    tween.id = ++lastId;
    tween.target = target.handle();
    tween.shape = shape;
    tween.channel = channel;
    tween.curve = defaultCurve;
    tween.duration = std::max(0.0, static_cast<double>(seconds));
    return tween;
}

// Both lists are ordered by id: ids only grow and `incoming` is appended after `tweens`.
TweenManager::Tween* TweenManager::find(TweenId id) {
    for (std::vector<Tween>* list : {&tweens, &incoming}) {
        auto found = std::lower_bound(list->begin(), list->end(), id,
                                      [](const Tween& tween, TweenId wanted) { return tween.id < wanted; });
        if (found != list->end() && found->id == id) {
            return found->removed ? nullptr : &*found;
        }
    }
    return nullptr;
}

const TweenManager::Tween* TweenManager::find(TweenId id) const {
    return const_cast<TweenManager*>(this)->find(id);
}

void TweenManager::markRemoved(Tween& tween) {
    tween.removed = true;
    hasRemoved = true;
}

// A tween that has ended lets go of its callbacks and target at once, but keeps its place until
// half the list has ended: every look skips ended tweens, and moving the live ones down after each
// ending would cost more than stepping over the dead.
void TweenManager::removeMarked() {
    if (!hasRemoved) {
        return;
    }
    hasRemoved = false;
    size_t ended = 0;
    for (Tween& tween : tweens) {
        if (tween.removed) {
            tween.onUpdate = nullptr;
            tween.onComplete = nullptr;
            tween.target = {};
            ++ended;
        }
    }
    if (2 * ended > tweens.size()) {
        std::erase_if(tweens, [](const Tween& tween) { return tween.removed; });
    }
}

void TweenManager::advance(Tween& tween, double seconds) {
    if (tween.removed) {
        return;
    }
    GameObject* target = tween.target.get();
    if (!target) {
        markRemoved(tween);
        return;
    }
    tween.time += seconds;
    if (!tween.started) {
        if (!hasReached(tween.time, tween.delay)) {
            return;
        }
        begin(tween, *target);
    }
    if (hasEnded(tween)) {
        finish(tween, *target);
        return;
    }
    // Which way of a ping-pong this is, and how far along it.
    const double runTime = std::max(0.0, tween.time - tween.delay);
    const double leg = legOf(runTime, tween.duration);
    const double legTime = std::clamp(runTime - leg * tween.duration, 0.0, tween.duration);
    const float t = static_cast<float>(legTime / tween.duration);
    // Most tweens are on their first way, whose remainder needs no division.
    const bool returning = leg != 0.0 && std::fmod(leg, 2.0) == 1.0;
    // A shake has no direction: its way back is simply another shake.
    const float along = returning && tween.shape != Shape::shake ? 1.f - t : t;
    write(tween, *target, sample(tween, static_cast<int64_t>(leg), evaluateEase(tween.curve, along)));
}

void TweenManager::begin(Tween& tween, GameObject& target) {
    tween.started = true;
    // A path starts on its own first point, and a number tween on its given one.
    if (tween.shape == Shape::path) {
        return;
    }
    switch (tween.channel) {
    case Channel::worldPosition:
        tween.from = target.transform.position();
        break;
    case Channel::localPosition:
        tween.from = target.transform.localPosition;
        break;
    case Channel::localScale:
        tween.from = target.transform.localScale;
        break;
    case Channel::localRotation:
        tween.from = {target.transform.localRotation, 0.f, 0.f};
        break;
    case Channel::callback:
        return;
    }
    if (tween.shape == Shape::punch || tween.shape == Shape::shake) {
        tween.to = tween.from;
    }
}

bool TweenManager::hasEnded(const Tween& tween) const {
    if (tween.duration <= 0.0) {
        return true;
    }
    if (tween.cycles < 0) {
        return false;
    }
    const double legs = tween.cycles == 0 ? 1.0 : 2.0 * tween.cycles;
    return hasReached(tween.time, tween.delay + legs * tween.duration);
}

void TweenManager::finish(Tween& tween, GameObject& target) {
    write(tween, target, tween.cycles != 0 ? tween.from : tween.to);
    // A value callback may have cancelled its own tween or destroyed its owner on this last call.
    const bool stoppedMeanwhile = tween.removed || !tween.target;
    markRemoved(tween);
    if (stoppedMeanwhile || !tween.onComplete) {
        return;
    }
    std::function<void()> done = std::move(tween.onComplete);
    done();
}

Vec3 TweenManager::sample(Tween& tween, int64_t leg, float eased) {
    switch (tween.shape) {
    case Shape::straight:
        return mix(tween.from, tween.to, eased);
    case Shape::path:
        return bezier(tween.from, tween.control1, tween.control2, tween.to, eased);
    case Shape::punch:
        return tween.from + tween.amount * punchWave(eased, tween.vibrato, tween.elasticity);
    case Shape::shake:
        return tween.from + shakeOffset(tween, leg, eased);
    }
    return tween.from;
}

// The run is cut into `vibrato` segments, each gliding from one random offset to the next.
// Offsets are drawn as segments are entered, one per segment whatever the frame rate, so the
// game's other uses of the Random stay on the same sequence.
Vec3 TweenManager::shakeOffset(Tween& tween, int64_t leg, float eased) {
    if (leg != tween.shakeLeg) {
        tween.shakeLeg = leg;
        tween.shakeSegment = -1;
        tween.shakeTo = {};
    }
    const float position = std::clamp(eased, 0.f, 1.f) * static_cast<float>(tween.vibrato);
    const int segment = std::min(static_cast<int>(position), tween.vibrato - 1);
    while (tween.shakeSegment < segment) {
        ++tween.shakeSegment;
        tween.shakeFrom = tween.shakeTo;
        tween.shakeTo = shakePoint(tween, tween.shakeSegment + 1);
    }
    return mix(tween.shakeFrom, tween.shakeTo,
               std::clamp(position - static_cast<float>(tween.shakeSegment), 0.f, 1.f));
}

// The offset at the end of a segment: anywhere within the strength, scaled down the later it
// comes, and none at the very end so the shake settles where it began.
Vec3 TweenManager::shakePoint(const Tween& tween, int index) {
    const float fade = 1.f - static_cast<float>(index) / static_cast<float>(tween.vibrato);
    if (fade <= 0.f) {
        return {};
    }
    const Vec3 s = tween.amount;
    Random& source = tween.chance ? *tween.chance : random;
    return Vec3{source.range(-s.x, s.x), source.range(-s.y, s.y), source.range(-s.z, s.z)} * fade;
}

void TweenManager::write(Tween& tween, GameObject& target, Vec3 value) {
    switch (tween.channel) {
    case Channel::worldPosition:
        target.transform.setPosition(value);
        break;
    case Channel::localPosition:
        target.transform.localPosition = value;
        break;
    case Channel::localScale:
        target.transform.localScale = value;
        break;
    case Channel::localRotation:
        target.transform.localRotation = value.x;
        break;
    case Channel::callback:
        if (tween.onUpdate) {
            tween.onUpdate(value.x);
        }
        break;
    }
}

} // namespace orchard
