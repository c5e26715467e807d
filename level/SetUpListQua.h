#pragma once

#include "engine/BoardSetup.h"
#include "level/GP_ClassData.h"
#include "platform/Weak.h"

#include <optional>
#include <string>

namespace orchard {

// Reads the level's fruit set before the grid is built: the number of colours and the visuals of
// the normal, line and bomb kinds. It is also where a level file is checked and, if unusable, refused.
class SetUpListQua : public BoardSetup {
public:
    Weak<GameObject> piecesManager;

    bool acceptsLevel() override { return Settup_ListQua(); }

    // False when the level was refused; the board is then not built.
    bool Settup_ListQua();

    // The checked level file, once read (absent when there was none).
    const std::optional<GP_ClassData>& level() const { return levelData; }
    bool refused() const { return wasRefused; }
    // The log line that refused the level, reason included; empty while it is not refused.
    const std::string& refusalMessage() const { return refusal; }

private:
    bool refuse(const std::string& why);

    std::optional<GP_ClassData> levelData;
    bool wasRefused = false;
    std::string refusal;
};

} // namespace orchard
