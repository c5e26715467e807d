/*
 * Numbers the board's visual effects explicitly; BoardEffects picks one per event and hands it to
 * CustomAnimations with a cell.
 */
#pragma once

namespace orchard {

enum class animType {
    GLOBALDESTROY = 0,
    NOMOREMOVES = 1,
    ARROWH = 2,
    ARROWV = 3,
    ARROWVH = 4,
    ARROWTX = 5,
    STAR = 6,
    RAINBOW = 7,
    BOMB = 8,
    BOMBX3 = 9,
    ARROWTRBL = 10,
    ARROWTLBR = 11,
    ROCKHIT = 12,
    LOCKHIT = 13,
    ICEHIT = 14,
    SHADEHIT = 15,
    CONVERTSPEC = 16,
    TREASURECOLLECTED = 17,
};

} // namespace orchard
