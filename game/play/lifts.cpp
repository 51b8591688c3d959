// Lift cabins (kind 27). Still to come.
#include "game/play/play.h"

// Cabins move up and down when triggered and carry characters and stones.
void liftPass() {}

// Cabins linked to rising variant-5 stones follow them.
void liftStoneLinkPass() {}
