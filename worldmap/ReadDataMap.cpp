/*
 * Builds the map's level list, draws it from the saved progress and fills the level popup from a
 * level's file. start() does the first two in that order, because drawing looks levels up in
 * lstLevel; drawing also places the avatar and centres the scroller on it. ReadMission() does the
 * third each time a level is chosen, using the button name that buildLevelList() gave. In lstLevel
 * and shown, index i stands for level i + 1, while avatarLevel holds the level number itself, with
 * 0 for none.
 */
#include "worldmap/ReadDataMap.h"

#include "level/GP_ClassData.h"
#include "level/LevelChecks.h"
#include "meta/MapProgress.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "worldmap/MapScroller.h"

#include <algorithm>
#include <charconv>

namespace orchard {

namespace {

// Kept in the engine's context rather than in the component, so the count outlives one map scene
// and placeAvatar() can tell the first visit from later ones.
struct MapVisits {
    int count = 0;
};

constexpr float avatarWalkSeconds = 0.5f;
constexpr const char* buttonPrefix = "Level";
constexpr const char* parentPrefix = "LevelParent";
constexpr const char* starsChild = "Stars";
constexpr int starsShown = 3;

// "Fruits/apple" gives "apple"; a path without a slash is returned whole.
std::string lastPathPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An amount of 12 reads "12/12".
std::string countText(int amount) {
    return std::to_string(amount) + "/" + std::to_string(amount);
}

// A number the popup shows, as the file gave it, and the most a level may have of it.
struct ShownNumber {
    std::string name;
    double value;
    double most;
};

// std::to_chars writes the shortest text that reads back as the same double, so 30.0 gives "30".
// That text fits well within 32 characters, which is why the error code is not looked at.
std::string numberText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The popup shows only what the level scene would play: a file with a number it would refuse is
// refused here too, whole and with one log line, rather than shown with a count no level has.
std::string checkShownNumbers(const GP_ClassData& record) {
    // Everything is widened to double so that one loop can check whole numbers and seconds alike.
    // The result is the reason for the first number out of range, or an empty string when the
    // record may be shown.
    std::vector<ShownNumber> numbers = {
        {"score1", static_cast<double>(record.score1), LevelBounds::maxStarScore},
        {"move", static_cast<double>(record.move), LevelBounds::maxMoves},
        {"timeGiven", record.timeGiven, LevelBounds::maxSeconds}};
    for (size_t i = 0; i < record.lstMissionFruitAmout.size(); ++i) {
        numbers.push_back({"lstMissionFruitAmout[" + std::to_string(i) + "].amount",
                           static_cast<double>(record.lstMissionFruitAmout[i].amount),
                           LevelBounds::maxFruitPerMission});
    }
    for (size_t i = 0; i < record.soluongSau.size(); ++i) {
        numbers.push_back({"soluongSau[" + std::to_string(i) + "]", static_cast<double>(record.soluongSau[i]),
                           LevelBounds::maxWormsPerKind});
    }
    for (const ShownNumber& number : numbers) {
        // The test is written as "not within range" because NaN fails both comparisons and so is
        // refused too; asking for "below 0 or above most" would let it through.
        if (!(number.value >= 0.0 && number.value <= number.most)) {
            return "\"" + number.name + "\" is " + numberText(number.value) + "; a level has 0 to " +
                   numberText(number.most);
        }
    }
    return {};
}

// The first picture of the level object or its children shows the level's state.
SpriteRenderer* statePicture(GameObject& levelObject) {
    if (auto* own = levelObject.getComponent<SpriteRenderer>()) {
        return own;
    }
    return levelObject.getComponentInChildren<SpriteRenderer>(true);
}

} // namespace

// Returns a reference, so start() can raise the count in place.
int& ReadDataMap::count(Engine& engine) {
    return engine.context<MapVisits>().count;
}

void ReadDataMap::start() {
    ++count(engine());
    buildLevelList();
    checkMapProgress();
}

void ReadDataMap::buildLevelList() {
    lstLevel.clear();
    for (int n = 1; n <= totalLevel; ++n) {
        GameObject* levelObject = scene().find(parentPrefix + std::to_string(n), true);
        if (!levelObject) {
            engine().log().write("The map has no " + std::string(parentPrefix) + std::to_string(n));
            // Stopping at the first gap keeps the list unbroken. If LevelParent4 is absent, the
            // list holds levels 1 to 3 even when LevelParent5 exists, and an index still gives the
            // right level number.
            break;
        }
        std::vector<GameObject*> children = levelObject->children();
        if (!children.empty()) {
            // This name is what a press hands on: "Level7" becomes both the file to load and the
            // level number to save, so the prefix and the number must stay together.
            children[0]->name = buttonPrefix + std::to_string(n);
            if (std::vector<GameObject*> label = children[0]->children(); !label.empty()) {
                if (auto* number = label[0]->getComponent<TextMesh>()) {
                    number->text = std::to_string(n);
                }
            }
        }
        lstLevel.push_back(levelObject->handle());
    }
}

// A record made for a shorter map keeps its wins and stars and gains the new levels locked.
void ReadDataMap::checkMapProgress() {
    const int levels = static_cast<int>(lstLevel.size());
    Levemapmanager record = MapProgress::read(engine().prefs(), engine().log());
    // An empty record is replaced by a fresh one sized to this map. Otherwise extendTo() reports
    // whether it changed the record, and the prefs are written just in that case.
    if (record.LevelMaps.empty()) {
        record = MapProgress::created(levels, level);
        MapProgress::write(engine().prefs(), record);
    } else if (MapProgress::extendTo(record, levels)) {
        engine().log().write("Map progress extended to " + std::to_string(levels) + " levels");
        MapProgress::write(engine().prefs(), record);
    }
    shown.assign(static_cast<size_t>(levels), ShownLevel{});
    // The record can be longer than the map's list, so the shorter length bounds the loop and
    // showLevel() is given an index valid in lstLevel and shown.
    const size_t entries = std::min(record.LevelMaps.size(), lstLevel.size());
    int lastWon = -1;
    // Zero means no level has the avatar yet; showLevel() sets it through placeAvatar() when it
    // meets the current level.
    avatarLevel = 0;
    for (size_t i = 0; i < entries; ++i) {
        const LevelProperty& entry = record.LevelMaps[i];
        showLevel(static_cast<int>(i), entry.KeyLock, entry.Star);
        if (entry.KeyLock == MapProgress::completed) {
            lastWon = static_cast<int>(i);
        }
    }
    // With every level won there is no current one: the avatar rests on the last win.
    if (avatarLevel == 0 && lastWon >= 0) {
        if (GameObject* avatar = Avatar.get()) {
            avatar->transform.localPosition =
                lstLevel[static_cast<size_t>(lastWon)]->transform.localPosition + avatarOffset;
        }
        // Set even when there is no avatar object, because the scroller below uses this number to
        // centre the map.
        avatarLevel = lastWon + 1;
    }
    if (MapScroller* scroll = scroller.get(); scroll && avatarLevel > 0) {
        scroll->centreOn(lstLevel[static_cast<size_t>(avatarLevel - 1)]->transform.localPosition.y);
    }
}

// Draws one level from its saved state and notes in shown what was drawn. A missing object or an
// unknown state is noted with no stars and the scene is left untouched.
void ReadDataMap::showLevel(int index, int state, int stars) {
    GameObject* levelObject = lstLevel[static_cast<size_t>(index)].get();
    if (!levelObject ||
        (state != MapProgress::current && state != MapProgress::completed && state != MapProgress::locked)) {
        shown[static_cast<size_t>(index)] = {state, 0};
        return;
    }
    const bool playable = state != MapProgress::locked;
    // Stars count for a completed level alone; a star number saved with another state is noted as
    // 0.
    shown[static_cast<size_t>(index)] = {state, state == MapProgress::completed ? stars : 0};
    if (auto* animator = levelObject->getComponent<Animator>()) {
        animator->setEnabled(state == MapProgress::current);
        if (state == MapProgress::current) {
            animator->play("current");
        }
    }
    std::vector<GameObject*> children = levelObject->children();
    if (!children.empty()) {
        if (auto* button = children[0]->getComponent<Button>()) {
            button->setEnabled(playable);
        }
        if (std::vector<GameObject*> label = children[0]->children(); !label.empty()) {
            label[0]->setActive(playable);
        }
    }
    if (SpriteRenderer* picture = statePicture(*levelObject); picture && lstSpriteButton.size() >= 2) {
        // In lstSpriteButton the first picture is for playable levels and the second for locked
        // ones. A won level falls back to the first when no completed picture is set.
        const bool won = state == MapProgress::completed && !spriteCompleted.empty();
        picture->sprite = won ? spriteCompleted : lstSpriteButton[playable ? 0 : 1];
    }
    showStars(*levelObject, state, stars);
    if (state == MapProgress::current) {
        placeAvatar(index);
    }
}

void ReadDataMap::showStars(GameObject& levelObject, int state, int stars) {
    GameObject* row = levelObject.findChild(starsChild);
    if (!row) {
        return;
    }
    row->setActive(state == MapProgress::completed);
    std::vector<GameObject*> pictures = row->children();
    // Two stars fill pictures 0 and 1 and leave picture 2 empty. Both bounds matter: the row may
    // have fewer pictures than starsShown, and children beyond that number are not touched.
    for (int i = 0; i < static_cast<int>(pictures.size()) && i < starsShown; ++i) {
        if (auto* picture = pictures[static_cast<size_t>(i)]->getComponent<SpriteRenderer>()) {
            picture->sprite = i < stars ? spriteStar : spriteStarEmpty;
        }
    }
}

// On the first map of a game the avatar sets out from level 1; later it comes from the level
// before the current one, the one just won.
void ReadDataMap::placeAvatar(int index) {
    GameObject* avatar = Avatar.get();
    if (!avatar) {
        return;
    }
    // On a second visit with level 5 current, index is 4 and the walk starts at index 3, level 4.
    // Level 1 has nothing before it, so it starts and ends in the same place.
    const int from = index > 0 && count(engine()) > 1 ? index - 1 : 0;
    // An earlier walk is cancelled before the position is set, or it could go on moving the avatar
    // away from the new start.
    engine().tweens().cancel(*avatar);
    avatar->transform.localPosition =
        lstLevel[static_cast<size_t>(from)]->transform.localPosition + avatarOffset;
    MoveAvatar(lstLevel[static_cast<size_t>(index)]->transform.localPosition + avatarOffset);
    avatarLevel = index + 1;
}

void ReadDataMap::MoveAvatar(Vec3 position) {
    if (GameObject* avatar = Avatar.get()) {
        engine().tweens().moveLocal(*avatar, position, avatarWalkSeconds);
    }
}

// Takes the button's full name, such as "Level7", and loads "Level/Level7". The old mission lines
// go first, so a level that cannot be read does not show the goals of the one before it.
void ReadDataMap::ReadMission(const std::string& name) {
    clearMissions();
    if (TextMesh* title = txtLevel.get()) {
        const bool numbered = name.rfind(buttonPrefix, 0) == 0;
        // "Level7" is shown as "Level 7"; the 5 is the length of buttonPrefix and must change with
        // it. A name without the prefix is shown as it is.
        title->text = numbered ? std::string(buttonPrefix) + " " + name.substr(5) : name;
    }
    std::optional<std::string> text = engine().resources().loadText("Level/" + name);
    // A missing file, text that does not parse and a number out of range all end as a failed
    // Result, so the one branch below logs the reason and stops.
    Result<GP_ClassData> record =
        text ? fromJsonText<GP_ClassData>(*text) : Result<GP_ClassData>::failure("no level file");
    if (record) {
        if (std::string why = checkShownNumbers(*record); !why.empty()) {
            record = Result<GP_ClassData>::failure(why);
        }
    }
    if (!record) {
        engine().log().write("Level popup: " + name + " cannot be read: " + record.error());
        if (TextMesh* score = txtScore.get()) {
            score->text = "";
        }
        return;
    }
    describeGoal(*record);
    if (record->taregtScore && !record->targetFruit && !record->targetBug) {
        if (TextMesh* score = txtScore.get()) {
            score->text = std::to_string(record->score1);
        }
    } else if (record->targetFruit && !record->targetBug) {
        showFruitGoals(*record);
    } else if (record->targetBug && !record->targetFruit) {
        showWormGoals(*record);
    }
}

// The goal names one target even if the record sets several: fruit comes before worms, and worms
// before bombs. A pure score level has an empty limit text.
void ReadDataMap::describeGoal(const GP_ClassData& record) {
    const bool scoreOnly = record.taregtScore && !record.targetFruit && !record.targetBug;
    if (TextMesh* goal = txtGoal.get()) {
        goal->text = scoreOnly            ? "Reach the score"
                     : record.targetFruit ? "Catch the fruit"
                     : record.targetBug   ? "Bring the worms home"
                     : record.targetBom   ? "Defuse the fruit bombs"
                                          : "Goal";
    }
    if (TextMesh* limit = txtLimit.get()) {
        // Seconds are shown when time is the limit and moves are not; in other cases the move
        // count is used. The cast drops the fraction, so 90.5 reads "90 seconds", and NaN and
        // negative values were refused before this point.
        const bool timed = record.targetTime && !record.targetMove;
        const int given = timed ? static_cast<int>(record.timeGiven) : record.move;
        limit->text = scoreOnly ? "" : std::to_string(given) + (timed ? " seconds" : " moves");
    }
}

void ReadDataMap::clearMissions() {
    for (const Weak<GameObject>& line : lstItemMission) {
        // A line may already have gone with its parent, so each handle is checked before its
        // object is destroyed. The list is then emptied so that no dead handles build up.
        if (GameObject* shownLine = line.get()) {
            scene().destroy(*shownLine);
        }
    }
    lstItemMission.clear();
}

void ReadDataMap::showFruitGoals(const GP_ClassData& record) {
    if (TextMesh* score = txtScore.get()) {
        score->text = "";
    }
    for (const MissionType& entry : record.lstMissionFruitAmout) {
        const std::string picture = fruitSprite(entry.name);
        if (picture.empty()) {
            engine().log().write("Level popup: no picture for the fruit \"" + entry.name + "\"");
            // Fruits are matched by name, so one without a picture is skipped and those after it
            // can still be shown.
            continue;
        }
        addMissionLine(picture, entry.amount);
    }
}

void ReadDataMap::showWormGoals(const GP_ClassData& record) {
    if (TextMesh* score = txtScore.get()) {
        score->text = "";
    }
    for (size_t j = 0; j < record.soluongSau.size(); ++j) {
        if (j >= lstSpriteBug.size()) {
            engine().log().write("Level popup: no picture for worm " + std::to_string(j + 1));
            // Worm pictures are matched by position, so once j passes the end of lstSpriteBug
            // later kinds have no picture either, and one log line covers them.
            break;
        }
        if (GameObject* line = addMissionLine(lstSpriteBug[j], record.soluongSau[j])) {
            line->transform.localScale = {1.f, 1.f, 1.f};
        }
    }
}

// Creates one line of the popup and returns it, or null when there is no parent or the template
// gives no object. Callers that adjust the line must check for null.
GameObject* ReadDataMap::addMissionLine(const std::string& picture, int amount) {
    GameObject* parent = parentMission.get();
    if (!parent) {
        return nullptr;
    }
    parent->setActive(true);
    GameObject* line = scene().instantiate(itemMission, parent);
    if (!line) {
        return nullptr;
    }
    // Recorded before it is filled, so clearMissions() removes the line even if its template lacks
    // the expected parts.
    lstItemMission.push_back(line->handle());
    std::vector<GameObject*> parts = line->children();
    // The template's first child holds the amount and its second the picture; with fewer than two
    // children the line stays as created.
    if (parts.size() >= 2) {
        if (auto* words = parts[0]->getComponent<TextMesh>()) {
            words->text = countText(amount);
        }
        if (auto* image = parts[1]->getComponent<SpriteRenderer>()) {
            image->sprite = picture;
        }
    }
    return line;
}

// Compares the fruit's name with the last part of each sprite path, so "apple" finds
// "Fruits/apple". The first match wins, and an empty result tells showFruitGoals() there is none.
std::string ReadDataMap::fruitSprite(const std::string& fruit) const {
    auto found = std::find_if(lstSprite.begin(), lstSprite.end(),
                              [&](const std::string& sprite) { return lastPathPart(sprite) == fruit; });
    return found == lstSprite.end() ? std::string() : *found;
}

} // namespace orchard
