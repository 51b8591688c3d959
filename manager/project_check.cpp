// Check messages and the maintenance step.
#include "manager/project_check.h"

#include "common/project.h"
#include "manager/messages.h"
#include "manager/project_list.h"
#include "platform/files.h"

// Returns true with message left empty when the check passes. Otherwise message names the failing
// file for a missing or corrupted file, or the project id and failing index for any other failure.
bool checkProjectForManager(uint32_t id, int language, std::string& message) {
    message.clear();
    LevelRecords records;
    // A project that is not there fails the check on its first file.
    (void)openProjectForWork(id);
    const ProjectCheckResult r = checkProject(id, records);
    if (r.ok) return true;
    switch (r.failure) {
        case CheckFailure::Missing: message = managerText(Msg::CheckMissing, language, r.path); break;
        case CheckFailure::Corrupted: message = managerText(Msg::CheckCorrupted, language, r.path); break;
        default: message = managerText(Msg::CheckMismatch, language, static_cast<int>(id), r.index); break;
    }
    return false;
}

// A project folder passes or is deleted.
static void maintainOne(MaintenanceState& st, uint32_t id) {
    st.diagnosed += 1;
    LevelRecords records;
    // When opening fails the check is skipped; either failure deletes the folder, so ok plus
    // erased always equals diagnosed.
    if (openProjectForWork(id) && checkProject(id, records).ok) {
        st.ok += 1;
    } else {
        deleteProjectFolder(id);
        st.erased += 1;
    }
    st.done += 1;
    // Each project adds 99 / count, so the sum nears 99 at the end; with 50 projects it grows by
    // 1.98 each.
    st.accumulator += st.increment;
}

int maintenanceStep(MaintenanceState& st) {
    if (!st.started) {
        st.started = true;
        // Only four-digit numeric names count, e.g. "0042" becomes 42 while "42" is skipped; id 0
        // is never maintained.
        for (const std::string& name : plat::listFolder("projects")) {
            if (name.size() != 4 || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const uint32_t id = static_cast<uint32_t>(std::stoul(name));
            if (id >= 1 && plat::folderExists(projectFolderPath(id))) st.ids.push_back(id);
        }
        if (st.ids.empty()) return 100;
        st.increment = 99.0f / static_cast<float>(st.ids.size());
    }
    // Count / 99 projects per tick, at least one: 250 projects give 2, 50 give 1.
    size_t perTick = st.ids.size() / 99;
    if (perTick == 0) perTick = 1;
    for (size_t i = 0; i < perTick && st.done < st.ids.size(); ++i) maintainOne(st, st.ids[st.done]);
    const int value = 1 + static_cast<int>(st.accumulator);
    // If the value would pass 99 early, the remaining projects are all handled here, so 100 comes
    // only when every project is done.
    if (value > 99 || st.done == st.ids.size()) {
        while (st.done < st.ids.size()) maintainOne(st, st.ids[st.done]);
        return 100;
    }
    return value;
}
