// The walk of a project folder that copies and packs take: folders before
// files, each group in byte order of the names, dot-folders skipped, and an
// empty folder kept as an entry of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WalkEntry {
    std::string path;     // inside the project folder, with backslashes ("levels\00_layer1.png")
    bool isFolder = false;  // an empty folder
};

// Walks projects\NNNN; the top-level "saves" folder is left out unless withSaves.
std::vector<WalkEntry> walkProject(uint32_t id, bool withSaves);

// Writes a whole file of a new project; when that fails, makes its missing
// folders and tries once more.
bool writeWithFolders(const char* target, const void* data, size_t n);
