// The one definition of the program-wide state block.
#include "game/state/state.h"

State g;
