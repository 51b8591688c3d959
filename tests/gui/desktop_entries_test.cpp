// The desktop menu entries of the two programs: the script that make_dist.sh
// puts into the installation writes them pointing at the folder it stands
// in, installs them into a user's application menu and takes them out again.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

std::string fileText(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(path.c_str(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The value of a key of the [Desktop Entry] group, or "" when missing.
std::string entryValue(const std::string& text, const std::string& key) {
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

TEST(DesktopEntries, PointAtTheirInstallationAndInstallForTheUser) {
    TempInstall install;
    // An installation folder as make_dist.sh lays it out, in a folder whose
    // name has a space.
    const std::string dist = install.dir + "/my games/kz";
    ASSERT_TRUE(plat::makeFolder((dist + "/data/graphic/desktop").c_str()));
    ASSERT_EQ(run("install -m 755 '" KZ_SOURCE_DIR "/tools/desktop/install-desktop-entries.sh' '" + dist + "/'"), 0);
    for (const char* program : {"kazbrik-x-lab", "kzlab-manager"}) {
        writeFileBytes((dist + "/" + program).c_str(), {'#', '!'});
        writeFileBytes((dist + "/data/graphic/desktop/" + program + ".png").c_str(), {0x89, 'P', 'N', 'G'});
    }
    ASSERT_EQ(run("'" + dist + "/install-desktop-entries.sh' --here"), 0);

    const struct {
        const char* program;
        const char* name;
    } programs[] = {{"kazbrik-x-lab", "Kazbrik X LAB"}, {"kzlab-manager", "KZ LAB Project manager"}};
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program);
        const std::string text = fileText(dist + "/" + p.program + ".desktop");
        ASSERT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
        EXPECT_EQ(entryValue(text, "Type"), "Application");
        EXPECT_EQ(entryValue(text, "Name"), p.name);
        EXPECT_EQ(entryValue(text, "Exec"), "\"" + dist + "/" + p.program + "\"");
        EXPECT_EQ(entryValue(text, "Path"), dist);
        const std::string icon = entryValue(text, "Icon");
        EXPECT_EQ(icon, dist + "/data/graphic/desktop/" + p.program + ".png");
        EXPECT_TRUE(plat::fileExists(icon.c_str()));
        EXPECT_NE(entryValue(text, "Categories").find("Game;"), std::string::npos);
        // The desktop ties the program's window to its entry by the window's class.
        EXPECT_EQ(entryValue(text, "StartupWMClass"), p.program);
    }

    const std::string share = install.dir + "/share";
    const std::string env = "XDG_DATA_HOME='" + share + "' ";
    ASSERT_EQ(run(env + "'" + dist + "/install-desktop-entries.sh' >/dev/null"), 0);
    for (const auto& p : programs)
        EXPECT_EQ(fileText(share + "/applications/" + p.program + ".desktop"),
                  fileText(dist + "/" + p.program + ".desktop"));
    ASSERT_EQ(run(env + "'" + dist + "/install-desktop-entries.sh' --remove"), 0);
    for (const auto& p : programs)
        EXPECT_FALSE(plat::fileExists((share + "/applications/" + p.program + ".desktop").c_str()));
    EXPECT_NE(run(env + "'" + dist + "/install-desktop-entries.sh' --bogus 2>/dev/null"), 0);
}
