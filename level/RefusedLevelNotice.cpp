/*
 * Decides once, at start, whether the notice stays up, using the refusal the GameManager already
 * holds by then. The reason comes from the SetUpListQua on the same object, and an offer or a tap
 * only changes fields that other code reads.
 */
#include "level/RefusedLevelNotice.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/SetUpListQua.h"
#include "platform/GameObject.h"

#include <string>

namespace orchard {

namespace {

// The notice is narrower than most reasons: they are broken into lines between words.
constexpr size_t lineLength = 34;

std::string wrapped(const std::string& words) {
    std::string out;
    size_t lineStart = 0;
    size_t start = 0;
    while (start < words.size()) {
        size_t end = words.find(' ', start);
        end = end == std::string::npos ? words.size() : end;
        // The 1 is the joining space: after 30 characters a three-letter word fits exactly (34), a
        // four-letter one starts a new line. A word longer than the limit is kept whole on its own
        // line.
        if (out.size() > lineStart && out.size() - lineStart + 1 + (end - start) > lineLength) {
            out += '\n';
            lineStart = out.size();
        } else if (!out.empty()) {
            out += ' ';
        }
        out.append(words, start, end - start);
        start = end + 1;
    }
    return out;
}

void show(const Weak<TextMesh>& text, const std::string& words) {
    if (TextMesh* shown = text.get()) {
        shown->text = words;
    }
}

} // namespace

void RefusedLevelNotice::start() {
    GameManager* gm = BrixUtils::gm(engine());
    if (!gm || !gm->levelRefused) {
        gameObject().setActive(false);
        return;
    }
    const auto* fruitSet = gm->gameObject().getComponent<SetUpListQua>();
    show(reasonText, wrapped(fruitSet ? fruitSet->refusalMessage() : "This level cannot be played"));
}

void RefusedLevelNotice::offer(int level) {
    offeredLevel = level;
    show(offerText, level >= 1 ? "Tap to play level " + std::to_string(level) : std::string());
}

void RefusedLevelNotice::onPointerClick() {
    // A tap with no offer standing sets this to false.
    offerTaken = offeredLevel >= 1;
}

} // namespace orchard
