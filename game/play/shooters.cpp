// Shooters (kinds 36 and 40) and their 20 shot records. Still to come.
#include "game/play/play.h"

// Triggered shooters fire shots; shots fly, strike characters and vanish (event sound).
void shooterPass() {}
