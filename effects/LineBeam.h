#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <string>

namespace orchard {

// A line power's beam. From the piece that fired, a bright front runs to each end of its row or
// column at the pace the power takes the cells, and each cell it passes flashes and fades
// behind it; once the last cell is dark the beam removes itself. It is made of one piece per
// cell of the board, so it never reaches past the board.
class LineBeam : public Component {
public:
    bool vertical = false;
    // The templates of one cell of the beam and of its running front.
    std::string cellTemplate;
    std::string frontTemplate;

    void start() override;

private:
    void lightCell(Vec3 offset, float after);
    void sendFront(Vec3 to, float seconds);
};

} // namespace orchard
