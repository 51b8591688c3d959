// The project list of the manager and the active project it names.
#include "manager/project_list.h"

#include <cstdio>
#include <cstring>

#include "common/project_writes.h"
#include "manager/project_create.h"
#include "platform/files.h"

std::vector<uint32_t> numberedFolders() {
    std::vector<uint32_t> ids;
    for (const std::string& name : plat::listFolder("projects")) {
        // Only names of exactly four digits count, so stoul always gets digits: 0012 gives 12,
        // while 12 or 00a1 is skipped.
        if (name.size() != 4 || name.find_first_not_of("0123456789") != std::string::npos) continue;
        ids.push_back(static_cast<uint32_t>(std::stoul(name)));
    }
    return ids;
}

static bool listOnce(ProjectList& list, uint32_t activeId) {
    list.entries.clear();
    list.activeId = activeId;
    list.activePosition = -1;
    for (uint32_t id : numberedFolders()) {
        plat::File f = plat::openRead(projectFilePath(id, kProjectNameName));
        if (!f.isOpen()) continue;
        ProjectListEntry e;
        e.id = id;
        // The name is read into a zeroed entry. A project whose name file does not open is left
        // out of the list.
        plat::readBytes(f, e.name, kProjectNameSize);
        if (id == activeId) list.activePosition = static_cast<int>(list.entries.size());
        list.entries.push_back(e);
    }
    // Without the active project the list stays filled, but the caller is told to fall back.
    if (list.activePosition < 0) return false;
    list.active = ProjectDescriptor();
    if (openProjectForWork(activeId)) readProjectDescriptor(activeId, list.active);
    return true;
}

ListBuild buildProjectList(ProjectList& list) {
    uint32_t activeId = 0;
    if (!readActiveProjectId(activeId)) return ListBuild::Failed;
    if (listOnce(list, activeId)) return ListBuild::Ok;
    // The fallback writes 0 as the active id and lists again. If project 0000 is missing too, the
    // build fails.
    if (!writeActiveProjectId(0) || !listOnce(list, 0)) return ListBuild::Failed;
    return ListBuild::FellBackToDefault;
}

uint32_t newProjectId(const ProjectList& list) {
    std::vector<uint32_t> ids;
    for (const ProjectListEntry& e : list.entries) ids.push_back(e.id);
    // The entries are kept in ascending order, which the gap search of newProjectId needs.
    return newProjectId(ids);
}

int findInProjectList(const ProjectList& list, uint32_t id) {
    for (size_t p = 0; p < list.entries.size(); ++p)
        if (list.entries[p].id == id) return static_cast<int>(p);
    return -1;
}

bool addToProjectList(ProjectList& list, uint32_t id, bool makeActive, const char* name) {
    ProjectListEntry e;
    e.id = id;
    // %.32s copies at most 32 bytes, and snprintf terminates the name.
    std::snprintf(e.name, sizeof e.name, "%.32s", name);
    size_t at = 0;
    while (at < list.entries.size() && list.entries[at].id < id) ++at;
    list.entries.insert(list.entries.begin() + static_cast<long>(at), e);
    if (makeActive) {
        list.activeId = id;
        list.activePosition = static_cast<int>(at);
        list.active = ProjectDescriptor();
        readProjectDescriptor(id, list.active);
        return writeActiveProjectId(id);
    }
    // An insert before the active entry shifts it one place. With ids 0, 2, 5 and 5 active at
    // position 2, adding 3 moves it to position 3.
    if (list.activePosition >= 0 && id < list.activeId) list.activePosition += 1;
    return true;
}

bool openProjectForWork(uint32_t id) {
    // Ids above kMaxProjectId are turned down before any path is built.
    if (id > kMaxProjectId || !plat::folderExists(projectFolderPath(id))) return false;
    // A level write that a killed program left half done is finished (or its
    // stray staged files removed) before the project is read, copied or packed.
    recoverProjectWrites(id);
    return true;
}

bool deleteProjectFolder(uint32_t id) { return plat::deleteTree(projectFolderPath(id)); }

std::string readProjectName(uint32_t id) {
    // The buffer is one byte longer than the read and zeroed, so the name is always terminated,
    // and empty when the file does not open.
    char name[kProjectNameSize + 1] = {};
    plat::File f = plat::openRead(projectFilePath(id, kProjectNameName));
    if (f.isOpen()) plat::readBytes(f, name, kProjectNameSize);
    return name;
}
