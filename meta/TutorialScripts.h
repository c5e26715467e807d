#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <array>
#include <string>

namespace orchard {

// The lesson panel of the first four levels: shown over the board at the start of such a level
// until the player has closed it once. While it shows, it takes every press, so the board under
// it cannot be played by accident.
class TutorialScripts : public Component {
public:
    struct Lesson {
        std::string title;
        std::string picture;
        std::string advice1;
        std::string advice2;
    };

    // One per tutorial level, level 1 first.
    std::array<Lesson, 4> Sprites;
    Weak<GameObject> ButtonClose;
    Weak<SpriteRenderer> image;
    Weak<TextMesh> titleText;
    Weak<TextMesh> adviceLine1;
    Weak<TextMesh> adviceLine2;

    void start() override;
    void close();
    bool isShowing() const { return showing; }

private:
    std::string key() const;

    bool showing = false;
};

// The panel's close button.
class TutorialCloseButton : public Component {
public:
    void onPointerClick() override;
};

} // namespace orchard
