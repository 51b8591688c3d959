// Pushing stones: pushStone (the recursive push used by the character's
// push move and by stones), the chains of variant 8, the support test of a
// stone and the free-cells test in front of it, with the rules by which a
// character blocks a stone's way.
#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/play/objects/stones.h"
#include "game/state/state.h"

namespace {

// A pathological lattice of variant-8 stones could make the chain search
// branch without end in practice; deeper chains than this are refused.
constexpr int kMaxChainDepth = 16;
int chainDepth = 0;

bool isWallCell(int x, int y) {
    const uint8_t k = cellKindAt(x, y);
    return k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7;
}


// Support test: a stone may move when the cells under it hold it (a stone
// about to fall is not pushed sideways) and no lift cabin stands on it.
bool supportAllowsPush(ObjectRecord& o) {
    if (stoneFallSpeed(o.cellX, o.cellY + kStoneCells) != 0) return false;
    for (int dx = 0; dx < kStoneCells; ++dx) {
        const uint32_t above = frontAt(o.cellX + dx, o.cellY - 1);
        if (above != 0 && g.level.objects[above].kind == 27) return false;
    }
    return true;
}

// What stands on the stone: a stone resting on it comes along (it falls
// once its support has gone), but a stone on top that is itself moving or
// falling keeps the stone under it in place.
bool onTopAllows(int s) {
    const ObjectRecord& o = g.level.objects[s];
    for (int dx = 0; dx < kStoneCells; ++dx) {
        const uint32_t above = frontAt(o.cellX + dx, o.cellY - 1);
        if (above == 0 || above == static_cast<uint32_t>(s) || !isStone(static_cast<int>(above))) continue;
        ObjectRecord& t = g.level.objects[above];
        if (!stoneAligned(t) || objectState(t) != kStoneResting) return false;
    }
    return true;
}

bool climbingUpTwo(uint32_t state) { return state == kCharClimbUpRight || state == kCharClimbUpLeft; }

// A character in the way of a stone entering column c (rows y, y + 1).
bool characterBlocks(int c, int y, int dir) {
    for (const CharacterRecord& ch : g.play.characters) {
        if (!ch.present) continue;
        if (ch.state == kCharTeleport || ch.state == kCharBeamTeleport) continue;
        if (ch.state == kCharCrushed || ch.state == kCharCrushedOnLadder) continue;
        if (ch.targetX == c && ch.targetY >= y - 1 && ch.targetY <= y + 1) {
            const bool lowClimb = climbingUpTwo(ch.state) && ch.targetY == y + 1 && ch.stateFramesLeft >= 42;
            if (!lowClimb) return true;
        }
        if (ch.blockingX == c && (ch.blockingY == y || ch.blockingY == y + 1)) return true;
        // Climbing up two towards the stone's path from one column beyond
        // it: its body sweeps through the path until 30 frames are left.
        const uint32_t towards = dir > 0 ? kCharClimbUpLeft : kCharClimbUpRight;
        if (ch.state == towards && ch.targetX == c && ch.targetY == y - 2 && ch.stateFramesLeft > 30) return true;
    }
    return false;
}

// The two cells (c, y) and (c, y + 1) in front of stone s are free for it;
// cells held by the `moving` stones (a chain that moves first) count as free.
bool cellsFreeForStone(int s, int c, int y, int dir, const int* moving, int movingCount) {
    if (c < 0 || c >= kGridWidth) {
        if (!g.play.present.kind54) return false;
    } else {
        for (int r = y; r < y + kStoneCells; ++r) {
            if (!insideGrid(c, r)) continue;
            const uint32_t f = frontAt(c, r);
            bool chained = false;
            for (int k = 0; k < movingCount; ++k)
                if (f == static_cast<uint32_t>(moving[k])) chained = true;
            if (f != 0 && !chained) return false;
            if (isWallCell(c, r)) return false;
            const uint32_t back = backAt(c, r);
            if (back != 0 && g.level.objects[back].kind == 36) return false;
        }
    }
    if (!onTopAllows(s)) return false;
    return !characterBlocks(c, y, dir);
}

// Variant-8 neighbours one row lower and one row higher right in front of
// s (resting, aligned). Returns how many were found (0-2).
int chainNeighbours(ObjectRecord& o, int dir, int out[2]) {
    const int c = dir > 0 ? o.cellX + kStoneCells : o.cellX - 1;
    const int left = dir > 0 ? c : c - 1;
    int n = 0;
    for (int dy : {1, -1}) {
        const uint32_t t = frontAt(c, o.cellY + dy);
        if (t == 0 || !isStone(static_cast<int>(t))) continue;
        ObjectRecord& n8 = g.level.objects[t];
        if (n8.variant != 8 || objectState(n8) != kStoneResting || !stoneAligned(n8)) continue;
        if (n8.cellY != o.cellY + dy || n8.cellX != left) continue;
        out[n++] = static_cast<int>(t);
    }
    return n;
}

// Pushes (or with move false, tests) every chained neighbour; all must go.
bool pushChain(const int* stones, int n, int dir, bool move) {
    if (n == 0) return false;
    for (int k = 0; k < n; ++k)
        if (!pushStone(stones[k], dir, move, true, true, false, true)) return false;
    return true;
}

void noteChainStone(int s) {
    StonePushControl& c = g.play.stonePush;
    if (!c.recording || c.noted >= 2) return;
    for (int k = 0; k < c.noted; ++k)
        if (c.stones[k] == s) return;
    c.stones[c.noted++] = s;
}

}  // namespace

bool pushStone(int s, int dir, bool move, bool carry, bool byStone, bool force, bool chained) {
    (void)chained;
    if (!isStone(s) || (dir != 1 && dir != -1)) return false;
    if (chainDepth >= kMaxChainDepth) return false;
    ObjectRecord& o = g.level.objects[s];
    const int c = dir > 0 ? o.cellX + kStoneCells : o.cellX - 1;
    const bool free = force || supportAllowsPush(o);

    // Chains of variant 8 are tested first and pushed only once the whole
    // push is known to succeed, so a refused push moves nothing.
    int chain[2] = {0, 0};
    int chainCount = 0;
    bool chainOk = false;
    ++chainDepth;
    if (carry && free && o.variant == 8) {
        chainCount = chainNeighbours(o, dir, chain);
        chainOk = pushChain(chain, chainCount, dir, false);
    }
    --chainDepth;

    if (!g.play.stonePush.override) {
        const int32_t st = objectState(o), ph = objectPhase(o);
        if (!free) return false;
        if (st != kStoneResting && st != kStoneHitHeadOn) return false;
        if (ph == kPhaseVanishing6 || ph == kPhaseBreaking || ph == kPhaseVanishing2) return false;
        // A chain clears the cells its stones held, nothing more: a wall or
        // another object in front still stops the pushing stone.
        if (!cellsFreeForStone(s, c, o.cellY, dir, chain, chainOk ? chainCount : 0)) return false;
    }
    noteChainStone(s);
    if (!move) return true;

    // A rolling stone met head-on by a pushing stone stops it: it takes
    // state 15 and the pushing stone does not move (the push fails).
    if (byStone && pendingDirection(o) == -dir) {
        objectState(o) = kStoneHitHeadOn;
        return false;
    }
    if (chainOk) {
        ++chainDepth;
        pushChain(chain, chainCount, dir, true);
        --chainDepth;
    }
    const int32_t was = objectState(o);
    pendingDirection(o) = 0;
    horizontalMotion(o) = dir;
    previousCellX(o) = o.cellX;
    previousCellY(o) = o.cellY;
    o.x += dir;
    o.cellX += dir;
    objectState(o) = was == kStoneHitHeadOn ? kStoneSliding : byStone ? kStonePushedByStone : kStonePushed;
    if (g.play.present.kind54 && (o.cellX <= -3 || o.cellX >= 65)) {
        removeObject(s);
        return false;
    }
    writeStoneCells(s, o.cellX, o.cellY, false);
    return true;
}
