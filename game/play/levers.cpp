// The switching sources: levers (kind 24), pressure plates (25), logic
// gates (51) and sound triggers (53), and the firing of links. Still to come.
#include "game/play/objects.h"
#include "game/play/play.h"

// Levers are pulled by the current character, cool down, and timed ones flip back.
void leverPass() {}

// Pressure plates are pressed by stones, platforms, cabins and characters and fire their links.
void platePass() {}

// Logic gates combine their inputs and fire on a change of output.
void logicGatePass() {}

// Sound triggers play their sound when a character reaches them.
void soundTriggerPass() {}

// Placeholder until switching is in.
void fireLinks(int) {}
