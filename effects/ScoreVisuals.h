#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"

namespace orchard {

// The combo banner: grows in with "Combo" and the count from the second match of a chain on.
class ComboPopUp : public Component {
public:
    Vec3 oriScale;
    Vec3 newSize;
    TextMesh* combotxt = nullptr;

    void start() override;
    Routine displayCombo(int num);
};

// A cell's floating score text.
class HUDPopUp : public Component {
public:
    TextMesh* myLabel = nullptr;
    Vec3 showSize;
    Vec3 hideSize;
    Vec3 hideposition;

    void awake() override;
    void display(int score);
    Routine showMe();
};

// The no-more-moves notice: swells to twice its size.
class NoMoreMoves : public Component {
public:
    void start() override;
};

} // namespace orchard
