#pragma once

#include <string>

namespace orchard {

// One other game of the developer, as the more-games list shows it.
struct moregame {
    std::string Id;
    std::string Username;
    std::string LinkImage;
    std::string Package;
};

} // namespace orchard
