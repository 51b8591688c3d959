// Crumbling wall cells (kinds 2 and 3 under characters, 3 and 7 under
// stones) and the 40 wall-break records. Still to come.
#include "game/play/objects.h"
#include "game/play/play.h"

// Characters at rest start breaks above their heads and under their feet (event sound 38).
void startWallBreaks() {}

// Each running break advances its cell animation and empties the cell at the end.
void wallBreakPass() {}

// Placeholder until wall breaking is in.
bool startWallBreak(int, int) { return false; }
