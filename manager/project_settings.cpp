// Settings, selection and deletion of projects.
#include "manager/project_settings.h"

#include "common/stats.h"
#include "platform/files.h"

// Reads and saves one project's basic settings and episode environment, and changes which project
// of a ProjectList is active. A save that changes the movement option is refused while a level is
// playable; when allowed, it rebuilds the level records and empties the save files of both kinds.
// Selecting and deleting both end in activateAt, which keeps the list's active position, id and
// cached descriptor in step.
bool readBasicSettings(uint32_t id, BasicSettings& out) {
    ProjectDescriptor d;
    if (!openProjectForWork(id) || !readProjectDescriptor(id, d)) return false;
    out.name = d.name;
    out.description = d.description;
    // Option 0 is the one that allows orbit moves; saveBasicSettings writes 0 or 1 by the same
    // rule.
    out.orbitMovesAllowed = d.movementOption == 0;
    return true;
}

bool movementOptionChangeable(uint32_t id) { return countPlayableLevels(id, true) == 0; }

SettingsResult saveBasicSettings(uint32_t id, const BasicSettings& s) {
    if (s.name.empty()) return SettingsResult::EmptyName;
    ProjectDescriptor d;
    if (!openProjectForWork(id) || !readProjectDescriptor(id, d)) return SettingsResult::WriteFailed;
    const uint32_t option = s.orbitMovesAllowed ? 0 : 1;
    // Only a real change needs the lock check, so a save that keeps the option succeeds even while
    // levels are playable.
    const bool movementChanges = option != d.movementOption;
    if (movementChanges && !movementOptionChangeable(id)) return SettingsResult::MovementLocked;
    if (!writeProjectName(id, s.name.data(), s.name.size()) ||
        !writeProjectDescription(id, s.description.data(), s.description.size()))
        return SettingsResult::WriteFailed;
    if (movementChanges) {
        if (!writeMovementOption(id, option) || !createLevelRecords(id, d.projectKey))
            return SettingsResult::WriteFailed;
        // Saved positions of the other movement type cannot be played on.
        for (bool test : {false, true})
            for (int l = 0; l < kLevelCount; ++l)
                if (!plat::writeWholeFile(saveFilePath(id, l, test), nullptr, 0)) return SettingsResult::WriteFailed;
    }
    return touchLastChange(id) ? SettingsResult::Saved : SettingsResult::WriteFailed;
}

bool saveEpisodeEnvironment(uint32_t id, const EpisodeEnvironment env[kEpisodeCount]) {
    return openProjectForWork(id) && plat::fileExists(projectFilePath(id, kDescriptorName)) &&
           writeEpisodeEnvironment(id, env);
}

// Makes the project at list position p active.
static bool activateAt(ProjectList& list, int p) {
    list.activePosition = p;
    list.activeId = list.entries[static_cast<size_t>(p)].id;
    // The cache is reset first so a failed read leaves default values, not the previous project's;
    // the read result is ignored and only the id write decides success.
    list.active = ProjectDescriptor();
    readProjectDescriptor(list.activeId, list.active);
    return writeActiveProjectId(list.activeId);
}

SelectResult selectActiveProject(ProjectList& list, uint32_t id) {
    const int p = findInProjectList(list, id);
    if (p < 0) return SelectResult::NotListed;
    if (id == list.activeId) return SelectResult::AlreadyActive;
    return activateAt(list, p) ? SelectResult::Activated : SelectResult::WriteFailed;
}

DeleteResult deleteProject(ProjectList& list, uint32_t id) {
    if (id == 0) return DeleteResult::DefaultProject;
    const int p = findInProjectList(list, id);
    if (p < 0) return DeleteResult::NotListed;
    deleteProjectFolder(id);
    list.entries.erase(list.entries.begin() + p);
    if (id != list.activeId) {
        // Removing an entry before the active one moves the active one down; with active position
        // 3, deleting position 1 leaves it at 2.
        if (p < list.activePosition) list.activePosition -= 1;
        return DeleteResult::Deleted;
    }
    // The entry that slid into position p becomes active; with 4 entries left after deleting
    // position 4, which was last, position 3 is taken.
    const int next = p < static_cast<int>(list.entries.size()) ? p : p - 1;
    return activateAt(list, next) ? DeleteResult::Deleted : DeleteResult::WriteFailed;
}
