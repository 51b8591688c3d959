// The adjustable parameters of decorations: which kinds have an animation
// speed (offset 152) and within which range, and which kinds can have their
// picture moved by a few pixels (offsets 116 and 120). The editor's arrow
// keys change them and its drawing shows them next to each object.
#include "game/editor/editor_edits.h"

#include "game/names/object_kinds.h"

namespace {

struct SpeedRange {
    int low, high;
    int kinds[7];   // 0 ends the list
};
constexpr SpeedRange kSpeedRanges[] = {
    {6, 7, {kKindHazard, kKindMenuStripDecoration, 702}},
    {5, 8, {203, 206, 209}},
    {4, 5, {204, 219, 600}},
    {5, 7, {207, 516, 517, 601, 806}},
    {1, 4, {223, 224, 512, 604, 605, kKindStoredStartDecoration, 803}},
    {2, 3, {506, 507}},
    {2, 6, {515}},
    {10, 60, {710}},
    {3, 6, {711}},
    {4, 6, {804}},
    {3, 5, {805}},
};

struct KindSpan {
    int first, last;
};
constexpr KindSpan kFinePositionKinds[] = {{200, 214}, {216, 216}, {219, 219}, {221, 224}, {226, 226},
                                           {228, 231}, {234, 235}, {501, 504}, {506, 518}, {600, 606},
                                           {700, 711}, {800, 806}};

}  // namespace

bool animationSpeedRange(int kind, int* low, int* high) {
    for (const SpeedRange& r : kSpeedRanges)
        for (int k : r.kinds) {
            if (k == 0) break;
            if (k != kind) continue;
            if (low) *low = r.low;
            if (high) *high = r.high;
            return true;
        }
    return false;
}

bool hasFinePosition(int kind) {
    for (const KindSpan& s : kFinePositionKinds)
        if (kind >= s.first && kind <= s.last) return true;
    return false;
}
