// A linear congruential generator with the classic 15-bit output: the same
// seed always gives the same sequence on every host.
#include "common/random.h"

#include <ctime>

static uint32_t randomState = 1;

void seedRandom(uint32_t seed) { randomState = seed; }

void seedRandomFromClock() { seedRandom(static_cast<uint32_t>(std::time(nullptr))); }

int nextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7fff);
}

uint32_t randomSeedNow() { return randomState; }
