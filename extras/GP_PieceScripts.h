#pragma once

#include "platform/Component.h"

namespace orchard {

// On every piece visual; a piece that becomes a fruit bomb counts down here.
class GP_PieceScripts : public Component {};

} // namespace orchard
