// Copying a project under a new id with a new project key, as steps of the
// progress dialog. Every file that carries the key is re-keyed on the way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "manager/progress.h"
#include "manager/project_list.h"
#include "manager/project_walk.h"

enum CopyError : int {
    kCopyDone = kStepDone,
    kCopyProjectFolder = 101,
    kCopyWrite = 200,   // a file cannot be written even after its folders were made
    kCopyRead = 201,    // a file of the source vanished or cannot be read
};

struct CopyRequest {
    uint32_t sourceId = 0;
    uint32_t newId = 0;
    bool makeActive = false;
};

// State of a copy between ticks.
struct CopyState {
    CopyRequest request;
    ProjectList* list = nullptr;   // the manager's list; without one only the active id is written
    bool started = false;
    uint32_t newKey = 0;
    std::vector<WalkEntry> entries;
    TickShare share;
    std::vector<uint8_t> buffer;
};

// Changes the key a file carries, by the file's path inside the project.
// Object tables and cell grids get fresh key pairs, the descriptor,
// statistics and level records a fresh stamp of the key, save files the key
// in every record; other files stay as they are.
void rekeyProjectFile(const std::string& path, std::vector<uint8_t>& bytes, uint32_t newKey);

// One tick: 1..99 while copying, 100 when done, or an error code.
int copyProjectStep(CopyState& st);
// Runs the copy to the end; on an error above 101 the half-made folder is
// deleted. Returns 100 or the error code.
int copyProject(const CopyRequest& request, ProjectList* list = nullptr,
                const std::function<void(int)>& onProgress = {});
