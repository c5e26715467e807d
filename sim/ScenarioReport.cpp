/*
 * Turns the state of a running game into JSON for a scenario's report. While a run plays,
 * ScenarioRun passes its reported events through eventJson and keeps the results in ReportTail.
 * When the run ends, levelReport joins that tail with sections the helpers read from the engine,
 * the active scene and the stored values. Sections whose source is absent come out null, empty or
 * missing, so a run that ends outside a level still gets a report. Keys keep the order they are
 * set in, as ordered_json does.
 */
#include "sim/ScenarioReport.h"

#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "extras/GP_TrayBasket.h"
#include "extras/GP_TrayItem.h"
#include "level/BoardLayout.h"
#include "level/WinningConditions.h"
#include "meta/Data.h"
#include "meta/LayerShopControll.h"
#include "meta/LayerSpinControll.h"
#include "meta/PopupBuyItem.h"
#include "meta/SpinTime.h"
#include "platform/Engine.h"
#include "sim/BoardTokens.h"
#include "worldmap/ReadDataMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace orchard {

using ordered = nlohmann::ordered_json;

namespace {

ordered cellJson(int x, int y) {
    return ordered::array({x, y});
}

// A value keeps its stored type: an integer becomes a JSON number, anything else is read as a
// string.
ordered prefsReport(PrefsStore& prefs) {
    ordered out = ordered::object();
    for (const std::string& key : prefs.keys()) {
        if (prefs.holdsInt(key)) {
            out[key] = prefs.getInt(key);
        } else {
            out[key] = prefs.getString(key);
        }
    }
    return out;
}

// The basket stock, the baskets on the tray, and what each tray place can still take (null when
// the place is empty).
ordered basketsReport(Engine& engine) {
    ordered out = ordered::object();
    out["totalBaket"] = GP_TrayBasket::counters(engine).totalBaket;
    out["SoluongBasket"] = GP_TrayBasket::counters(engine).SoluongBasket;
    // Stays an empty array when the scene has no tray, which differs from a tray with empty
    // places: that one lists nulls.
    ordered places = ordered::array();
    if (auto* tray = engine.activeScene().findComponent<GP_TrayBasket>()) {
        for (const std::optional<int>& count : tray->slotCounts()) {
            // The test is on the optional, not on the number in it, so a place with 0 left is
            // written as 0 and not as null. Both arms are wrapped because int and nullptr share no
            // common type.
            places.push_back(count ? ordered(*count) : ordered(nullptr));
        }
    }
    out["slots"] = places;
    return out;
}

// The shop layer as the player sees it: its page and the popup's quantity, null where nothing is open.
ordered shopReport(Engine& engine) {
    const LayerShopControll* shop = LayerShopControll::layerShopControll(engine);
    // A shop that is closing still exists but counts as shut. The pointers below follow from this:
    // with `open` false the popup is null, then `buying` is null, so page and quantity both become
    // null.
    const bool open = shop && !shop->isClosing();
    const GameObject* popup = open ? shop->popup() : nullptr;
    const PopupBuyItem* buying = popup ? popup->getComponent<PopupBuyItem>() : nullptr;
    ordered out = ordered::object();
    out["open"] = open;
    out["page"] = open ? ordered(shop->showsCoinPage() ? "coins" : "items") : ordered(nullptr);
    out["quantity"] = buying ? ordered(buying->countItem) : ordered(nullptr);
    out["coins"] = Data::GetData(engine.prefs(), Data::keyCoin);
    return out;
}

// Each level as the map shows it, and where the avatar goes.
ordered mapReport(const ReadDataMap& levels) {
    ordered shown = ordered::array();
    for (const ShownLevel& level : levels.shown) {
        shown.push_back({{"state", level.state}, {"stars", level.stars}});
    }
    return {{"levels", shown}, {"avatar", levels.avatarLevel}};
}

// The wait for the next free spin as the stored "time" and the local clock say, without touching
// the store; the last prize of the run.
ordered spinReport(Engine& engine, const ReportTail& tail) {
    ordered out = ordered::object();
    std::string stored = engine.prefs().getString(Data::keyDateTime);
    // Nothing stored yet falls back to the default text; text that doesn't parse leaves `started`
    // empty and the wait null.
    std::optional<LocalDateTime> started = spinTime::parse(stored.empty() ? spinTime::defaultText : stored);
    if (started) {
        const int64_t waited = secondsBetween(*started, engine.dateTime().now());
        // With 40 seconds waited this gives waitSeconds - 40. A longer wait than waitSeconds stops
        // at 0, and a clock set back before the start, which makes `waited` negative, stops at
        // waitSeconds. The type is named because the literal 0 is an int and std::clamp needs one
        // type.
        out["waitLeft"] = std::clamp<int64_t>(spinTime::waitSeconds - waited, 0, spinTime::waitSeconds);
    } else {
        out["waitLeft"] = nullptr;
    }
    out["lastPrize"] = nullptr;
    // Runs to the end without stopping, so the latest prize wins. It reads the "type" and "prize"
    // keys that eventJson writes, so the two must change together.
    for (const auto& event : tail.events) {
        if (event["type"] == "spinPrize") {
            out["lastPrize"] = event["prize"];
        }
    }
    return out;
}

} // namespace

// Finds the panel by its position in the layout's panelScripts: a match on the third entry gives
// 2. Without a layout, without a panel, or with a `pnd` that is not in the list, the result is -1.
int panelNumber(const Board& cell, const BoardLayout* layout) {
    if (!layout || !cell.panel) {
        return -1;
    }
    const auto& numbered = layout->panelScripts;
    auto found = std::find(numbered.begin(), numbered.end(), cell.panel->pnd);
    return found == numbered.end() ? -1 : static_cast<int>(found - numbered.begin());
}

ordered boardReport(GameManager& gm, bool panels) {
    const BoardLayout* layout = gm.gameObject().getComponent<BoardLayout>();
    ordered rows = ordered::array();
    // Rows go from the highest y down, so row y lands at index boardHeight - 1 - y: on a board 9
    // high, y = 8 comes first and y = 0 last.
    for (int y = gm.boardHeight - 1; y >= 0; --y) {
        std::string text;
        ordered numbers = ordered::array();
        for (int x = 0; x < gm.boardWidth; ++x) {
            Board& cell = gm.iBoard(x, y);
            text += (x ? " " : "") + tokenOf(cell);
            numbers.push_back(panelNumber(cell, layout));
        }
        if (panels) {
            rows.push_back(numbers);
        } else {
            rows.push_back(text);
        }
    }
    return rows;
}

ordered goalReport(const WinningConditions* goal) {
    if (!goal) {
        return nullptr;
    }
    ordered missions = ordered::array();
    // A text that is gone keeps its place as null, so the later entries don't shift.
    for (const Weak<TextMesh>& count : goal->ListTextMesh) {
        const TextMesh* text = count.get();
        missions.push_back(text ? ordered(text->text) : ordered(nullptr));
    }
    ordered counts = ordered::array();
    for (const MissionCount& count : goal->missions) {
        counts.push_back(ordered{{"left", count.left}, {"total", count.total}});
    }
    ordered out = ordered::object();
    out["timeKeeper"] = goal->timeKeeper;
    out["allowedMoves"] = goal->allowedMoves;
    out["collectedAll"] = goal->collectedAll;
    out["treasuresCollected"] = goal->treasuresCollected;
    out["ListTextMesh"] = missions;
    out["missions"] = counts;
    out["checkgio"] = goal->checkgio;
    out["checkGameoverbom"] = goal->checkGameoverbom;
    out["isGameOver"] = goal->isGameOver;
    return out;
}

ordered trayReport(Engine& engine) {
    const auto* tray = engine.activeScene().findComponent<GP_TrayItem>();
    if (!tray) {
        return nullptr;
    }
    ordered out = ordered::object();
    const std::optional<GP_TrayItem::Booster> armed = tray->armed();
    out["armed"] = armed ? ordered(GP_TrayItem::item(*armed).name) : ordered(nullptr);
    ordered counts = ordered::object();
    for (const GP_TrayItem::Item& each : GP_TrayItem::items) {
        counts[each.name] = tray->count(each.booster);
    }
    out["counts"] = counts;
    out["countInput"] = tray->countInput;
    return out;
}

double roundedTime(double seconds) {
    // 1.23456 becomes 12345.6, rounds to 12346 and comes out as 1.2346.
    return std::round(seconds * 10000.0) / 10000.0;
}

// GameEvent reuses its fields between types, so the key gives the meaning: `amount` is written as
// the counter of a fruitBomb, the stars of a gameOver and the price of a purchase, and `kind` as
// the fruit, item or prize. A type with no branch here keeps just its time and type.
ordered eventJson(const GameEvent& event, double t) {
    ordered out = ordered::object();
    out["t"] = roundedTime(t);
    out["type"] = eventName(event.type);
    if (event.type == GameEventType::swapBack) {
        out["from"] = cellJson(event.x, event.y);
        out["to"] = cellJson(event.toX, event.toY);
    } else if (event.type == GameEventType::match || event.type == GameEventType::special) {
        out["kind"] = event.kind;
        out["at"] = cellJson(event.x, event.y);
    } else if (event.type == GameEventType::score) {
        out["at"] = cellJson(event.x, event.y);
        out["amount"] = event.amount;
        out["combo"] = event.combo;
    } else if (event.type == GameEventType::destroy) {
        out["at"] = cellJson(event.x, event.y);
        out["kind"] = event.kind;
        out["slot"] = event.slot;
    } else if (event.type == GameEventType::panelHit) {
        out["at"] = cellJson(event.x, event.y);
        out["kind"] = event.kind;
        out["durability"] = event.durability;
    } else if (event.type == GameEventType::hint) {
        out["at"] = cellJson(event.x, event.y);
    } else if (event.type == GameEventType::caught) {
        out["fruit"] = event.kind;
        out["slot"] = event.slot;
    } else if (event.type == GameEventType::fruitBomb) {
        out["at"] = cellJson(event.x, event.y);
        out["counter"] = event.amount;
    } else if (event.type == GameEventType::levelEnd) {
        out["won"] = event.won;
        out["reason"] = event.reason;
    } else if (event.type == GameEventType::gameOver) {
        out["won"] = event.won;
        out["stars"] = event.amount;
    } else if (event.type == GameEventType::booster) {
        out["kind"] = event.kind;
        out["at"] = cellJson(event.x, event.y);
        out["accepted"] = event.accepted;
    } else if (event.type == GameEventType::purchase) {
        out["item"] = event.kind;
        out["quantity"] = event.quantity;
        out["price"] = event.amount;
        out["coinsAfter"] = event.coinsAfter;
    } else if (event.type == GameEventType::spinPrize) {
        out["prize"] = event.kind;
        out["amount"] = event.amount;
    }
    return out;
}

ordered levelReport(Engine& engine, GameManager* gm, const ReportTail& tail) {
    ordered report = ordered::object();
    report["time"] = roundedTime(tail.playedFor);
    report["gameState"] = gm ? gameStateName(gm->gameState) : "GamePending";
    report["score"] = gm ? gm->score : 0;
    report["moves"] = gm ? gm->moves : 0;
    report["currentCombo"] = gm ? gm->currentCombo : 0;
    report["maxCombo"] = gm ? gm->maxCombo : 0;
    report["matchCount"] = gm ? ordered(gm->matchCount) : ordered(std::array<int, 9>{});
    // A refused level has a game manager but reports no cells; the null test comes first because
    // boardReport takes a reference.
    const bool built = gm && !gm->levelRefused;
    report["board"] = built ? boardReport(*gm, false) : ordered::array();
    report["panels"] = built ? boardReport(*gm, true) : ordered::array();
    report["goal"] = goalReport(WinningConditions::of(engine));
    report["baskets"] = basketsReport(engine);
    report["log"] = tail.logLines;
    report["prefs"] = prefsReport(engine.prefs());
    report["events"] = tail.events;
    report["shop"] = shopReport(engine);
    report["tray"] = trayReport(engine);
    report["scene"] = engine.activeScene().name();
    if (const ReadDataMap* levels = engine.activeScene().findComponent<ReadDataMap>()) {
        report["map"] = mapReport(*levels);
    }
    // Outside GamePlay the spin section is present; inside it, just while a LayerSpinControll is
    // in the scene, so readers must allow for a missing key.
    if (engine.activeScene().name() != "GamePlay" ||
        engine.activeScene().findComponent<LayerSpinControll>()) {
        report["spin"] = spinReport(engine, tail);
    }
    return report;
}

} // namespace orchard
