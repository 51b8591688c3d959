// Test helpers: a temporary installation folder entered for one test, and a
// complete valid project built in it the way the manager creates one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Creates a fresh folder under the system's temporary folder, makes it the
// working folder, and on destruction returns to the previous folder and
// deletes it.
struct TempInstall {
    std::string dir;
    std::string previous;
    TempInstall();
    ~TempInstall();
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;
};

// Writes data\kzd\stdpkz.kzd (7520 bytes with a fixed key table and level
// start table), data\graphic\blank.kzg (a few bytes standing in for a
// picture) and the four story and scroll templates.
void writeInstallationTemplates();
// Builds project id with the given key in the working folder (every file of
// the project check), writes the installation templates when missing, and
// makes it the active project.
void buildValidProject(uint32_t id, uint32_t key);

// Small file helpers for tests.
std::vector<uint8_t> readFileBytes(const char* path);
void writeFileBytes(const char* path, const std::vector<uint8_t>& bytes);

// Leaves in the project what a level write killed after its journal leaves:
// the new bytes of the file (name inside the project folder) staged beside
// it and the journal naming it; the file itself is not changed.
void leaveInterruptedWrite(uint32_t project, const char* name, const std::vector<uint8_t>& bytes);
