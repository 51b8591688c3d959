// The generated pictures of the project manager and the desktop icons: each
// menu item's picture is a 16 x 16 PNG with a transparent background and a
// glyph of its own, and the two programs' icons are 128 x 128.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png.h"
#include "tests/project_fixture.h"
#include "tools/assetgen/assetgen.h"

namespace {

struct Picture {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, channels = 0;
};

bool readPicture(const std::string& path, Picture& p) {
    std::vector<uint8_t> bytes;
    return plat::readWholeFile(path.c_str(), bytes) &&
           decodePng(bytes.data(), bytes.size(), p.pixels, p.width, p.height, p.channels);
}

int opaquePixels(const Picture& p) {
    int n = 0;
    for (size_t i = 3; i < p.pixels.size(); i += 4) n += p.pixels[i] > 128;
    return n;
}

}  // namespace

TEST(ManagerPictures, MenuPicturesAndDesktopIconsAreWritten) {
    TempInstall install;
    ASSERT_TRUE(writeManagerPictures());
    // The names the manager's menu loads, one per item and the settings popup.
    const char* const menu[] = {"create", "select", "import",   "maintenance", "exit",     "setting", "basic",
                                "advanced", "copy", "export", "check",       "delete", "language", "about"};
    std::set<std::string> distinct;
    for (const char* name : menu) {
        SCOPED_TRACE(name);
        Picture p;
        ASSERT_TRUE(readPicture(std::string("data\\graphic\\manager\\") + name + ".png", p));
        EXPECT_EQ(p.width, 16);
        EXPECT_EQ(p.height, 16);
        ASSERT_EQ(p.channels, 4);
        // The menu's background shows around the glyph.
        for (int corner : {0, 15, 16 * 15, 16 * 16 - 1}) EXPECT_EQ(p.pixels[corner * 4 + 3], 0) << corner;
        EXPECT_GT(opaquePixels(p), 25) << "a glyph that shows";
        EXPECT_LT(opaquePixels(p), 16 * 16) << "not a filled square";
        distinct.insert(std::string(p.pixels.begin(), p.pixels.end()));
    }
    EXPECT_EQ(distinct.size(), std::size(menu)) << "every item has a picture of its own";

    for (const char* program : {"kazbrik-x-lab", "kzlab-manager"}) {
        SCOPED_TRACE(program);
        Picture p;
        ASSERT_TRUE(readPicture(std::string("data\\graphic\\desktop\\") + program + ".png", p));
        EXPECT_EQ(p.width, 128);
        EXPECT_EQ(p.height, 128);
        EXPECT_GT(opaquePixels(p), 128 * 128 * 3 / 4);
    }
}
