#include "extras/GP_TrayBasket.h"

namespace orchard {

bool GP_TrayBasket::checkMoveBasket = false;

Routine GP_TrayBasket::AddBasket(int amount, Vec3, int) {
    basketsEarned += amount;
    co_return;
}

} // namespace orchard
