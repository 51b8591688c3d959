// The level-availability list: which levels of the active project the player
// is offered (g.shell.availability). A project whose author has locked levels
// as playable offers exactly those, in level order; a project with no locked
// level offers all 100, so that a new project can be played straight away.
#pragma once

void buildLevelAvailability();
bool isLevelAvailable(int level);
// First and last available level (0-99).
int firstAvailableLevel();
int lastAvailableLevel();
// The available level after level, or -1 when level is the last one.
int nextAvailableLevel(int level);
