// Save slots of an attempt (F5-F12). Not written yet: until the slot files
// exist every save and load is refused, and the play screen shows the
// refusal message.
#include "game/play/play.h"

bool saveSlot(int) { return false; }
bool loadSlot(int) { return false; }
