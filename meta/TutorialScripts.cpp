/*
 * Shows the lesson that belongs to the current level and remembers when it has been closed. The
 * preference "Level" plus the number is the shared state: start shows the panel only while it is
 * 0, and close sets it to 1. On a level with no lesson, or one already closed, the panel switches
 * itself off.
 */
#include "meta/TutorialScripts.h"

#include "meta/Data.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

void playAnimation(GameObject& object, const char* state) {
    if (Animator* animator = object.getComponent<Animator>()) {
        animator->play(state);
    }
}

void show(const Weak<TextMesh>& line, const std::string& words) {
    if (TextMesh* text = line.get()) {
        text->text = words;
    }
}

} // namespace

std::string TutorialScripts::key() const {
    return "Level" + std::to_string(engine().prefs().getInt(Data::level));
}

void TutorialScripts::start() {
    const std::string lessonKey = key();
    for (size_t lesson = 0; lesson < Sprites.size(); ++lesson) {
        const std::string number = std::to_string(lesson + 1);
        // Level 3 matches when lesson is 2, so it shows Sprites[2], provided "Level3" is still 0.
        if (lessonKey != "Level" + number || engine().prefs().getInt(lessonKey) != 0) {
            continue;
        }
        showing = true;
        playAnimation(gameObject(), "tutorialShow");
        engine().log().write("level" + number);
        if (SpriteRenderer* picture = image.get()) {
            picture->sprite = Sprites[lesson].picture;
        }
        show(titleText, Sprites[lesson].title);
        show(adviceLine1, Sprites[lesson].advice1);
        show(adviceLine2, Sprites[lesson].advice2);
        return;
    }
    gameObject().setActive(false);
}

void TutorialScripts::close() {
    // Only the first close of a shown lesson counts; later taps during the hide animation change
    // nothing.
    if (!showing) {
        return;
    }
    showing = false;
    if (GameObject* button = ButtonClose.get()) {
        engine().tweens().punchScale(*button, {0.3f, 0.3f, 0.f}, 0.3f);
    }
    playAnimation(gameObject(), "tutorialHide");
    // key reads the level again, so the level preference must still be the one start saw.
    engine().prefs().setInt(key(), 1);
}

void TutorialCloseButton::onPointerClick() {
    if (auto* tutorial = gameObject().getComponentInParent<TutorialScripts>()) {
        tutorial->close();
    }
}

} // namespace orchard
