// Conveyor belts (kind 46). Still to come.
#include "game/play/play.h"

// Belts move the stones and characters on their row and run their sound.
void beltPass() {}
