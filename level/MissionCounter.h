#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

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
    const MissionCount* count() const;
    void show(const MissionCount& count);
};

} // namespace orchard
