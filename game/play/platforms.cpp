// Sliding platforms (kind 26). Still to come.
#include "game/play/play.h"

// Triggered platforms leave their rest state and move cell by cell along their track.
void platformPass() {}

// Platforms linked to rising variant-5 stones follow them.
void platformStoneLinkPass() {}
