#pragma once

#include <string>

namespace orchard {

// Coins as the map's counter shows them: thousands with "k", millions with "m", in up to seven
// significant digits without trailing zeros (500 reads 0.5k, 2,500,000 reads 2.5m).
std::string compactCoinText(float coins);

} // namespace orchard
