#include "extras/GP_TrayBasket.h"

namespace orchard {

bool GP_TrayBasket::checkMoveBasket = false;

} // namespace orchard
