// Barriers (39), one-way blocks (47), hazards (48), kind 34, gates (32) and
// the item sparkles. Still to come.
#include "game/play/objects.h"
#include "game/play/play.h"

// Barriers and one-way blocks switch when triggered and keep the grids current.
void barrierPass() {}

// Hazards animate and kill characters that touch them.
void hazardPass() {}

// Code locks take their code from the sources and open when it is complete.
void kind34Pass() {}

// Gates open and close when triggered.
void gatePass() {}

// The five sparkle records of a picked-up item fade and grow.
void sparklePass() {}

// Placeholder until sparkles are in.
void startSparkle(int, int) {}
