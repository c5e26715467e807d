#pragma once

// Every piece kind beyond the ordinary fruit.
#include "pieces/BombPiece.h"
#include "pieces/LinePieces.h"
#include "pieces/SpecialFive.h"
#include "pieces/SpecialSix.h"
#include "pieces/TreasurePiece.h"
#include "pieces/aTemplate1.h"
