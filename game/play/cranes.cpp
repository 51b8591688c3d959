// Cranes (kind 41) and magnets (kind 42). Still to come; each procedure
// below says what it will do.
#include "game/play/play.h"

// Cranes move and carry stones.
void cranePass() {}

// Magnets hold and release stones.
void magnetPass() {}

// Cranes linked to rising variant-5 stones follow them.
void craneStoneLinkPass() {}
