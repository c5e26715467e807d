/*
 * Turns a press on a map button into a chosen level. The pressed object's name drives the whole
 * path: it picks the mission that ReadDataMap loads into the popup, and the number inside it is
 * saved under Data::level. The popup is filled before its show animation starts, and the banner is
 * asked for last.
 */
#include "worldmap/ChooseLevel.h"

#include "meta/AdManager.h"
#include "meta/Data.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "worldmap/ControllerButtonMap.h"
#include "worldmap/MapScroller.h"
#include "worldmap/ReadDataMap.h"

#include <charconv>

namespace orchard {

namespace {

// "Level7" names level 7; the number follows the first five characters.
std::optional<int> levelNumberOf(const std::string& name) {
    constexpr size_t prefixLength = 5;
    if (name.size() <= prefixLength) {
        return std::nullopt;
    }
    int number = 0;
    const char* first = name.data() + prefixLength;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, number);
    // The whole rest of the name must be a number from 1 up: "Level12" gives 12, while "Level7b"
    // stops at the b and "Level0" falls below 1, so both name no level. A number too large for an
    // int comes back as an error.
    if (error != std::errc() || end != last || number < 1) {
        return std::nullopt;
    }
    return number;
}

} // namespace

void ChooseLevel::start() {
    Button::wire(button, [this] { choose(); });
}

// A press that scrolled the map is not a choice.
void ChooseLevel::choose() {
    if (const MapScroller* scroller = scene().findComponent<MapScroller>();
        scroller && scroller->wasDragged()) {
        return;
    }
    GameObject* pressed = button.get();
    if (!pressed) {
        return;
    }
    engine().tweens().punchScale(*pressed, {0.2f, 0.2f, 0.f}, 0.3f);
    ControllerButtonMap* map = scene().findComponent<ControllerButtonMap>();
    if (ReadDataMap* levels = scene().findComponent<ReadDataMap>()) {
        levels->ReadMission(pressed->name);
    }
    if (map) {
        map->btnChooseLevel();
    }
    if (std::optional<int> number = levelNumberOf(pressed->name)) {
        engine().prefs().setInt(Data::level, *number);
    } else {
        engine().log().write("A map button named \"" + pressed->name + "\" names no level");
    }
    if (AdManager* adverts = AdManager::of(engine())) {
        adverts->ShowBanner();
    }
}

} // namespace orchard
