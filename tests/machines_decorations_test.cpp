// Animated decorations: each advances its frame counter by its step once
// every `row` frames, wraps at its period, and shows the picture of the
// counter among the frames that stand to the right of its first picture.
#include <gtest/gtest.h>

#include <string>

#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/state/play_state.h"
#include "game/state/state.h"
#include "tests/play_fixture.h"

namespace {

int objectOfKind(int kind) {
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == kind) return i;
    return 0;
}

struct MachinesDecorations : ::testing::Test, PlayTest {};

TEST_F(MachinesDecorations, AnimateWithTheirPeriodsAndRows) {
    struct Case {
        int kind;
        int period, row;
    };
    // Editor defaults of a few kinds, and one slow speed class.
    const Case cases[] = {{203, 8, 5}, {223, 8, 1}, {500, 31, 5}, {512, 8, 1}, {710, 8, 10}, {800, 45, 3}};
    for (const Case& c : cases) {
        const std::string obj = "object 1 kind=" + std::to_string(c.kind) + " cell=20,10 frame=0 period=" +
                                std::to_string(c.period) + " row=" + std::to_string(c.row) + " step=1\n";
        importLevel(0, playLevelText(obj));
        requestLevel(0);
        frames(1);
        const int d = objectOfKind(c.kind);
        ASSERT_GT(d, 0) << c.kind;
        ObjectRecord& o = g.level.objects[d];
        EXPECT_EQ(animationFrame(o), c.row == 1 ? 1 : 0) << c.kind;
        frames(c.row - 1);
        EXPECT_EQ(animationFrame(o), 1) << c.kind;
        // A whole loop later the counter is back where it was.
        frames(c.row * c.period);
        EXPECT_EQ(animationFrame(o), 1) << c.kind;
        frames(c.row * (c.period - 1));
        EXPECT_EQ(animationFrame(o), 0) << c.kind;
        // The picture follows the counter over the painted frames.
        const int pictures = pictureFrames(c.kind);
        const int w = o.srcRight - o.srcLeft;
        EXPECT_EQ(o.srcLeft, o.baseSrcX) << c.kind;
        frames(c.row * (c.period / 2));
        EXPECT_EQ(o.srcLeft, o.baseSrcX + (c.period / 2) * pictures / c.period * w) << c.kind;
        EXPECT_EQ(o.srcTop, o.baseSrcY) << c.kind;
    }
}

TEST_F(MachinesDecorations, StillDecorationsAndPaintedFrames) {
    // Kinds with a period animate over several painted pictures; a kind
    // without a period keeps its first picture.
    EXPECT_GT(pictureFrames(203), 1);
    EXPECT_GT(pictureFrames(500), 1);
    EXPECT_EQ(pictureFrames(10000), 1);
    importLevel(0, playLevelText("object 1 kind=200 cell=20,10\n"));
    requestLevel(0);
    frames(30);
    const ObjectRecord& o = g.level.objects[objectOfKind(200)];
    EXPECT_EQ(o.srcLeft, o.baseSrcX);
    EXPECT_EQ(o.srcRight - o.srcLeft, 30);
    EXPECT_EQ(o.srcBottom - o.srcTop, 60);
}

TEST_F(MachinesDecorations, Kind220RunsBackwardsWhenTheKind49FlagIsSet) {
    importLevel(0, playLevelText("object 1 kind=220 cell=20,10 frame=5 period=10 row=1\n"));
    requestLevel(0);
    frames(1);
    ObjectRecord& o = g.level.objects[objectOfKind(220)];
    EXPECT_EQ(animationFrame(o), 7);   // step 2 forwards in mode 2
    objectState(o) = 6;
    frames(4);
    EXPECT_EQ(animationFrame(o), 9);   // 7 - 8 wraps to 9
}

}  // namespace
