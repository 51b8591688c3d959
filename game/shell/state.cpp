// The one definition of the program-wide state block.
#include "game/shell/state.h"

State g;
