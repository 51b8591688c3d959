// The project check as the manager shows it (the exact file or entry that
// failed) and the maintenance of all projects, which deletes every project
// but 0000 that fails the check.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Runs the check on a project; on failure message holds the text to show.
bool checkProjectForManager(uint32_t id, int language, std::string& message);

struct MaintenanceState {
    bool started = false;
    std::vector<uint32_t> ids;   // project folders 0001..9999
    size_t done = 0;
    int diagnosed = 0, ok = 0, erased = 0;
    float accumulator = 0.0f, increment = 0.0f;
};

// One tick: 1..99 while projects remain, 100 when all are handled (at once
// when there is none besides 0000).
int maintenanceStep(MaintenanceState& st);
