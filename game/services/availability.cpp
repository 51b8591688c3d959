// The level-availability list, built from the level records.
#include "game/services/availability.h"

#include "common/paths.h"
#include "game/state/state.h"

// Collects every level whose record is marked playable, in ascending level order; when none is,
// the list becomes all kLevelCount levels in order instead.
void buildLevelAvailability() {
    LevelAvailability& a = g.shell.availability;
    a.count = 0;
    for (int l = 0; l < kLevelCount; ++l)
        if (g.records.levelPlayable[l]) a.levels[a.count++] = static_cast<uint8_t>(l);
    // A non-empty playable list is kept as it is; the fallback below only runs when no level was
    // marked.
    if (a.count > 0) return;
    for (int l = 0; l < kLevelCount; ++l) a.levels[l] = static_cast<uint8_t>(l);
    a.count = kLevelCount;
}

bool isLevelAvailable(int level) {
    const LevelAvailability& a = g.shell.availability;
    for (int i = 0; i < a.count; ++i)
        if (a.levels[i] == level) return true;
    return false;
}

int firstAvailableLevel() {
    const LevelAvailability& a = g.shell.availability;
    return a.count > 0 ? a.levels[0] : 0;
}

int lastAvailableLevel() {
    const LevelAvailability& a = g.shell.availability;
    // An empty list reports the last level of the project.
    return a.count > 0 ? a.levels[a.count - 1] : kLevelCount - 1;
}

int nextAvailableLevel(int level) {
    const LevelAvailability& a = g.shell.availability;
    // Before the list is built every level counts as offered.
    if (a.count == 0) return level + 1 < kLevelCount ? level + 1 : -1;
    for (int i = 0; i < a.count; ++i)
        if (a.levels[i] > level) return a.levels[i];
    return -1;
}
