#pragma once

#include "platform/DateTime.h"

namespace orchard {

// The device's clock in the player's own time zone.
class SystemDateTime : public DateTimeSource {
public:
    LocalDateTime now() const override;
};

} // namespace orchard
