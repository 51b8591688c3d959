// Drawing of objects by kind and state on the headless backend. The tile
// texture is replaced by one whose every pixel holds its own atlas
// coordinates, so a pixel read back from the frame tells exactly which
// picture was drawn there: the crane's cable and hook at the hook's depth
// and over the stone it holds, the magnet's "on" picture and field, belts,
// carts and vanishing stones by their animation counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/play/objects/object_draw.h"
#include "game/level/object_fields.h"
#include "game/play/objects/stones.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

constexpr int kCoordBits = 11;   // 2048 = 1 << 11
constexpr uint32_t kCoordMask = (1u << kCoordBits) - 1;

struct AtlasPoint {
    int x, y;
};

class ObjectDraw : public ::testing::Test {
protected:
    void SetUp() override {
        g = State{};
        plat::DesktopInfo desktop;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "object drawing", desktop));
        ASSERT_TRUE(plat::createBackBuffer(1920, 1080));
        ASSERT_TRUE(plat::createTexture(g.gfx.anim, atlas::kAtlasSize, atlas::kAtlasSize, false));
        int pitch = 0;
        uint32_t* px = plat::lockTexture(g.gfx.anim, pitch);
        ASSERT_NE(px, nullptr);
        for (uint32_t y = 0; y < atlas::kAtlasSize; ++y)
            for (uint32_t x = 0; x < atlas::kAtlasSize; ++x) px[y * pitch + x] = 0xFF000000u | y << kCoordBits | x;
        plat::unlockTexture(g.gfx.anim);
        g.play.fadeAlpha = 255;
        // Design units are frame pixels: no letterbox offset.
        g.gfx.verticalOffset = 0.0f;
        g.play.ranges.used = 1;
    }
    void TearDown() override {
        plat::releaseTexture(g.gfx.anim);
        plat::closeVideo();
        g = State{};
    }
    ObjectRecord& add(int kind, int x, int y, int w, int h, atlas::Rect picture) {
        ObjectRecord& o = g.level.objects[g.play.ranges.used++];
        o.kind = kind;
        o.x = x;
        o.y = y;
        o.cellX = o.startCellX = x / kCellSize;
        o.cellY = o.startCellY = y / kCellSize;
        o.width = w;
        o.height = h;
        o.baseSrcX = o.srcLeft = picture.x;
        o.baseSrcY = o.srcTop = picture.y;
        o.srcRight = picture.right();
        o.srcBottom = picture.bottom();
        return o;
    }
    // Draws the objects and reads back the frame.
    void draw() {
        plat::beginFrame(0xFF000000u);
        drawObjectPictures();
        int w = 0, h = 0;
        ASSERT_TRUE(plat::readFrame(frame, w, h));
        ASSERT_EQ(w, 1920);
    }
    AtlasPoint at(int x, int y) const {
        const uint32_t p = frame.at(static_cast<size_t>(y) * 1920 + static_cast<size_t>(x));
        return {static_cast<int>(p & kCoordMask), static_cast<int>((p >> kCoordBits) & kCoordMask)};
    }
    // The frame pixel (x, y) shows the atlas pixel (dx, dy) of the rectangle.
    void expectFrom(int x, int y, const atlas::Rect& r, int dx, int dy, const char* what) {
        const AtlasPoint p = at(x, y);
        EXPECT_EQ(p.x, r.x + dx) << what << " at " << x << "," << y;
        EXPECT_EQ(p.y, r.y + dy) << what << " at " << x << "," << y;
    }
    bool inside(int x, int y, const atlas::Rect& r) const {
        const AtlasPoint p = at(x, y);
        return p.x >= r.x && p.x < r.right() && p.y >= r.y && p.y < r.bottom();
    }
    std::vector<uint32_t> frame;
};

constexpr atlas::Rect kCraneHousing = {1200, 214, 60, 60};
constexpr atlas::Rect kMagnetOff = {1, 1950, 60, 80};
constexpr atlas::Rect kStonePicture = atlas::stoneCell(0, 0);

}  // namespace

TEST_F(ObjectDraw, CraneDrawsItsCableAndHookAtTheHookDepth) {
    struct Case {
        int depth;
    };
    for (const Case c : {Case{0}, Case{44}, Case{150}}) {
        SCOPED_TRACE(c.depth);
        g.play.ranges.used = 1;
        ObjectRecord& crane = add(41, 300, 300, 60, 60, kCraneHousing);
        machineCounter(crane) = c.depth;
        draw();
        expectFrom(310, 310, kCraneHousing, 10, 10, "housing");
        const int hookTop = 300 + 60 + c.depth - atlas::kCraneHookOverlap;
        expectFrom(330, hookTop + 12, atlas::kCraneHook, 30, 12, "hook");
        if (c.depth > 0) {
            // The cable runs from the housing down to the hook.
            EXPECT_TRUE(inside(330, 360 + c.depth / 2, atlas::kCraneCable)) << "cable";
        }
        // Nothing is drawn under the hook.
        EXPECT_EQ(frame.at(static_cast<size_t>(hookTop + atlas::kCraneHook.h + 2) * 1920 + 330) & 0xFFFFFFu, 0u);
    }
}

TEST_F(ObjectDraw, HookAndMagnetPolesGoOverTheStonesTheyHold) {
    ObjectRecord& crane = add(41, 600, 300, 60, 60, kCraneHousing);
    ObjectRecord& magnet = add(42, 900, 300, 60, 80, kMagnetOff);
    // The stones come later in the table than their holders and are still drawn under them.
    add(kStoneKind, 600, 360, 60, 60, kStonePicture);
    const int magnetStone = g.play.ranges.used;
    add(kStoneKind, 900, 360, 60, 60, kStonePicture);
    heldStone(crane) = 3;
    heldStone(magnet) = static_cast<uint8_t>(magnetStone);
    triggerByte(magnet) = 1;
    animationPeriod(magnet) = 22;
    draw();
    expectFrom(605, 365, atlas::kCraneHook, 5, 25, "claw over the stone");
    expectFrom(630, 400, kStonePicture, 30, 40, "stone under the crane");
    expectFrom(912, 370, atlas::magnetOnFrame(0), 12, 70, "pole over the stone");
    expectFrom(930, 400, kStonePicture, 30, 40, "stone under the magnet");
}

TEST_F(ObjectDraw, MagnetShowsItsOnPicturesAndFieldOnlyWhileOn) {
    ObjectRecord& magnet = add(42, 900, 300, 60, 80, kMagnetOff);
    animationPeriod(magnet) = 22;
    const int stone = g.play.ranges.used;
    add(kStoneKind, 900, 480, 60, 60, kStonePicture);
    heldStone(magnet) = static_cast<uint8_t>(stone);
    draw();
    expectFrom(930, 320, kMagnetOff, 30, 20, "magnet off");
    EXPECT_EQ(frame.at(static_cast<size_t>(420) * 1920 + 930) & 0xFFFFFFu, 0u) << "no field while off";

    triggerByte(magnet) = 1;
    struct Case {
        int counter, picture;
    };
    for (const Case c : {Case{0, 0}, Case{11, 3}, Case{21, 5}}) {
        SCOPED_TRACE(c.counter);
        animationFrame(magnet) = c.counter;
        draw();
        expectFrom(930, 320, atlas::magnetOnFrame(c.picture), 30, 20, "magnet on");
        // The field fills the cells between the magnet and the stone it draws.
        for (int y : {385, 420, 475}) EXPECT_TRUE(inside(930, y, atlas::magnetFieldFrame(c.picture * 4 / 6))) << y;
        expectFrom(930, 490, kStonePicture, 30, 10, "stone");
    }
}

TEST_F(ObjectDraw, BeltsCartsAndVanishingStonesPickTheirFrames) {
    ObjectRecord& belt = add(46, 300, 600, 150, 30, atlas::Rect{0, 1410, 150, 30});
    belt.variant = -1;
    animationPeriod(belt) = 10;
    animationFrame(belt) = 5;
    ObjectRecord& cart = add(30, 600, 600, 120, 90, atlas::Rect{1, 1080, 120, 90});
    animationPeriod(cart) = 8;
    animationFrame(cart) = 3;
    ObjectRecord& stone = add(kStoneKind, 900, 600, 60, 60, kStonePicture);
    stone.variant = 6;
    objectPhase(stone) = kPhaseVanishing6;
    stoneFrameCount(stone) = 30;
    animationFrame(stone) = 15;
    draw();
    // A belt running left: left end, middle pieces and right end of that direction.
    expectFrom(305, 605, atlas::beltPiece(1, 0, 2), 5, 5, "left end");
    expectFrom(365, 605, atlas::beltPiece(1, 1, 2), 5, 5, "middle");
    expectFrom(425, 605, atlas::beltPiece(1, 2, 2), 5, 5, "right end");
    expectFrom(610, 610, atlas::cartFrame(3), 10, 10, "cart");
    expectFrom(910, 610, atlas::vanishFrame(6, 6), 10, 10, "melting stone");

    // Running right the belt takes its pictures in reverse as its counter falls;
    // a reversing switch turns the pictures with the belt.
    struct Case {
        int variant;
        uint8_t reversed;
        int direction;
    };
    for (const Case c : {Case{1, 0, 0}, Case{-1, 1, 0}, Case{1, 1, 1}}) {
        belt.variant = c.variant;
        secondTriggerByte(belt) = c.reversed;
        animationFrame(belt) = 3;
        draw();
        const int picture = c.direction == 0 ? 3 : 1;
        expectFrom(365, 605, atlas::beltPiece(c.direction, 1, picture), 5, 5, "middle");
    }
}
