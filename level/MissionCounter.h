#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <optional>
#include <string>

namespace orchard {

struct MissionCount;

// What a goal item shows the player: how many are still to catch, a ring round the item that fills
// as they are caught, and a tick in place of the count once none is left. Counting down while a
// ring fills up reads as progress, where "left / total" read as a score going backwards. The level
// logic keeps its own count words in the item's hidden text.
class MissionCounter : public Component {
public:
    Weak<SpriteRenderer> ring;
    Weak<TextMesh> toCatch;
    Weak<GameObject> doneMark;
    // The ring's pictures, by the steps filled: the prefix, then the step in two digits.
    std::string ringArt = "art/ui/goalRing/ring";
    int ringSteps = 12;

    void update() override;

private:
    // What the item shows: its count, or that it has none. The count seldom moves while the item
    // looks every frame, so it writes its parts only when this changes.
    struct Shown {
        bool counted = false;
        int left = 0;
        int total = 0;
        bool operator==(const Shown&) const = default;
    };

    const MissionCount* count();
    void show(const MissionCount& mission);
    void showNoCount();

    std::optional<Shown> shown;
    // The item's place in the goal's lists where it was last found.
    size_t place = 0;
};

} // namespace orchard
