// The program-wide pseudo-random generator: values 0..32767, as the stamp,
// key and integrity-word arithmetic of the project files expects. Seeded once
// from the clock at start; tests and replays seed it with a fixed value.
#pragma once
#include <cstdint>

void seedRandom(uint32_t seed);
void seedRandomFromClock();
// Next value, 0..32767.
int nextRandom();
// The seed that, given to seedRandom, repeats the values from here on (a
// replay keeps it to draw the same values as the attempt it recorded).
uint32_t randomSeedNow();
