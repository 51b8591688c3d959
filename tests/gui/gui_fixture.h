// The window tests' fixture: a temporary installation with project 0000
// and the game's settings file, an instance tag of this test's own (so the
// tests run beside a game and beside each other), the manager's messages
// captured instead of shown, and the window closed after each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/paths.h"
#include "manager/gui/manager_gui.h"
#include "tests/project_fixture.h"

inline constexpr uint32_t kFixtureKey = 0x5A17C3;

// The game's 30-byte settings file with the language in its first byte.
inline void writeSettingsFile(uint8_t language) {
    std::vector<uint8_t> bytes(30, 0);
    bytes[0] = language;
    writeFileBytes(kSettingsFile, bytes);
}

// What a manager finds after installing: templates, project 0000 active,
// and the settings the game wrote at its first start.
inline void buildInstallation() {
    buildValidProject(0, kFixtureKey);
    writeSettingsFile(0);
}

class ManagerWindow : public ::testing::Test {
protected:
    TempInstall install;
    std::vector<CapturedMessage> messages;

    void SetUp() override {
        if (!openManagerDisplay()) GTEST_SKIP() << "no X display (install Xvfb to run the window tests)";
        const std::string tag = "gui-test-" + std::to_string(getpid());
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
        buildInstallation();
        captureManagerMessages(&messages);
    }
    void TearDown() override {
        stopManager();
        captureManagerMessages(nullptr);
    }
};
