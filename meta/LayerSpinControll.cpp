/*
 * Drives a prize wheel with a timed free spin and a paid way to skip the wait. Each update
 * recomputes countTime from time1, the start of the wait, and the current clock; a press on the
 * spin button then either spins or offers a purchase. A spin sets turning, starts the tween and
 * hands over to prizeRoutine, which enables the pointer's collider, restarts the wait and finally
 * clears turning. While turning is set, spinning, buying a spin and closing are refused.
 */
#include "meta/LayerSpinControll.h"

#include "meta/Data.h"
#include "meta/MusicControll.h"
#include "platform/Button.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orchard {

namespace {

constexpr int fewestDegrees = 7200;
constexpr int mostDegreesExcluded = 12000;
constexpr float turnSeconds = 10.f;
// Must stay longer than turnSeconds: the pointer's collider is enabled 0.6 seconds after the tween
// ends, when the wheel is at rest.
constexpr double stopSeconds = 10.6;
constexpr double showPrizeSeconds = 4.0;

void show(const Weak<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) {
        target->setActive(shown);
    }
}

void punch(const Weak<GameObject>& object) {
    if (GameObject* target = object.get()) {
        target->engine().tweens().punchScale(*target, {0.5f, 0.5f, 0.f}, 0.7f);
    }
}

void click(Engine& engine) {
    if (MusicControll* music = MusicControll::musicControll(engine)) {
        music->MakeSound(music->ButtonClick);
    }
}

// 7 becomes "07" and 12 stays "12"; the callers pass only values of zero or more.
std::string withLeadingZero(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

void setText(const Weak<TextMesh>& label, const std::string& text) {
    if (TextMesh* shown = label.get()) {
        shown->text = text;
    }
}

} // namespace

void LayerSpinControll::start() {
    show(SpinLoginFB, false);
    show(PopUpBuySpin, false);
    show(PopUpBuyCoin, false);
    wireButtons();
    time1 = spinTime::read(engine());
    countDown();
}

void LayerSpinControll::wireButtons() {
    const Weak<LayerSpinControll> self = weakOf(*this);
    // Wraps a member function as a click handler that plays the click sound first, even if the
    // action then refuses. The weak reference makes a click on a removed layer harmless.
    auto call = [self](void (LayerSpinControll::*action)()) {
        return [self, action] {
            if (LayerSpinControll* layer = self.get()) {
                click(layer->engine());
                (layer->*action)();
            }
        };
    };
    Button::wire(ButtonSpin, call(&LayerSpinControll::spinPressed));
    Button::wire(ButtonClose, call(&LayerSpinControll::closeLayer));
    Button::wire(ButtonYesBuySpin, call(&LayerSpinControll::buySpin));
    Button::wire(ButtonNoBuySpin, call(&LayerSpinControll::declineOffer));
    Button::wire(ButtonBuyCoin, call(&LayerSpinControll::buyCoins));
}

void LayerSpinControll::update() {
    countDown();
}

void LayerSpinControll::countDown() {
    time2 = engine().dateTime().now();
    // Clamped, so that a wait started in a distant year still reads as over.
    const int64_t left = totalTime - secondsBetween(time1, time2);
    // A clock set back before time1 makes left larger than totalTime; the upper bound of twice
    // totalTime keeps it within what the countdown handles.
    countTime = static_cast<int>(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), totalTime * 2));
    show(ShowCountTime, countTime > 0);
    if (countTime <= 0) {
        return;
    }
    // 3725 seconds gives 1 hour, 2 minutes and 5 seconds, shown as "01:", "02:" and "05".
    const int wholeHours = countTime / 3600;
    const int wholeMinutes = countTime % 3600 / 60;
    const int wholeSeconds = countTime % 60;
    hours = static_cast<float>(wholeHours);
    minutes = static_cast<float>(wholeMinutes);
    seconds = static_cast<float>(wholeSeconds);
    setText(txtHours, withLeadingZero(wholeHours) + ":");
    setText(txtMinutes, withLeadingZero(wholeMinutes) + ":");
    setText(txtSecons, withLeadingZero(wholeSeconds));
}

void LayerSpinControll::spinPressed() {
    if (turning || closing) {
        return;
    }
    // Recomputed here so that spinDue decides on the clock at the press and not on the last
    // update.
    countDown();
    if (spinDue()) {
        RotationSpin();
    } else {
        show(PopUpBuySpin, true);
    }
}

// The easing is the spin's own: changing the tweens' default would change every later tween.
void LayerSpinControll::RotationSpin() {
    turning = true;
    punch(ButtonSpin);
    const int drawn = engine().random().range(fewestDegrees, mostDegreesExcluded);
    // Rounds down to a multiple of 45, an eighth of a turn. A draw of 7250 gives 7245, so the
    // target angle is 360 - 7245 = -6885, which is the same resting position as 315.
    rotation = static_cast<float>(drawn - drawn % 45);
    Transform& wheel = gameObject().transform;
    // Brings the angle into the range from 0 up to 360, so -90 becomes 270 and 450 becomes 90. The
    // length of a turn then depends on the draw and not on what earlier spins left behind.
    wheel.localRotation = std::fmod(std::fmod(wheel.localRotation, 360.f) + 360.f, 360.f);
    engine().tweens().rotate(gameObject(), 360.f - rotation, turnSeconds).ease(Ease::easeInOutCirc);
    startRoutine(prizeRoutine());
    show(ButtonClose, false);
}

Routine LayerSpinControll::prizeRoutine() {
    co_await wait(stopSeconds);
    if (GameObject* pointer = Choose.get()) {
        if (auto* collider = pointer->getComponent<CircleCollider2D>()) {
            collider->setEnabled(true);
        }
    }
    // The pointer saves the start of the wait with the prize it credits.
    time1 = engine().dateTime().now();
    co_await wait(showPrizeSeconds);
    show(ButtonClose, true);
    // Cleared only after the prize has been on show, so the wheel accepts a new press 14.6 seconds
    // after the last one.
    turning = false;
    engine().log().write(spinTime::format(time1));
}

void LayerSpinControll::declineOffer() {
    show(PopUpBuySpin, false);
}

// Exactly the price is enough.
void LayerSpinControll::buySpin() {
    if (turning) {
        return;
    }
    const int coins = Data::GetCount(engine().prefs(), engine().log(), Data::keyCoin);
    if (coins < spinPrice) {
        show(PopUpBuyCoin, true);
        return;
    }
    // The payment and the wait it ends are saved together: a game ended between them would keep
    // the coins taken and the wait still running.
    if (!engine().prefs().setValues(
            {{Data::keyCoin, coins - spinPrice}, {Data::keyDateTime, std::string(spinTime::defaultText)}})) {
        return;
    }
    // Read back from the store so that time1 matches what was saved; countDown then makes the spin
    // due at once.
    time1 = spinTime::read(engine());
    show(PopUpBuySpin, false);
    countDown();
}

// Every opening builds a new layer, so a closed one goes: the root is two levels above the wheel.
void LayerSpinControll::closeLayer() {
    if (turning || closing) {
        return;
    }
    closing = true;
    punch(ButtonSpin);
    resetLayer();
    GameObject* layer = gameObject().parent();
    GameObject* root = layer ? layer->parent() : nullptr;
    // If either level above the wheel is missing, only the wheel's own object is destroyed.
    scene().destroy(root ? *root : gameObject(), closeSeconds);
}

void LayerSpinControll::buyCoins() {
    // Closing only schedules the removal, so this object still exists when onBuyCoins is called.
    closeLayer();
    if (onBuyCoins) {
        onBuyCoins();
    }
}

void LayerSpinControll::resetLayer() {
    show(SpinLoginFB, false);
    show(LayerSpin, false);
    show(PopUpBuySpin, false);
    show(PopUpBuyCoin, false);
}

} // namespace orchard
