// Recursive walk of a project folder in the order a pack stores it.
#include "manager/project_walk.h"

#include "common/paths.h"
#include "platform/files.h"

// Walks a project folder into a flat list of paths relative to the project, and writes files whose
// parent folder may not exist yet. walkFolder appends each file at once and recurses into each
// subfolder except dot-folders and, at the top only, "saves" when saves are unwanted.
static void walkFolder(const std::string& folder, const std::string& inside, bool top, bool withSaves,
                       std::vector<WalkEntry>& out) {
    for (const plat::FolderEntry& e : plat::listFolderForWalk(folder.c_str())) {
        const std::string path = inside.empty() ? e.name : inside + "\\" + e.name;
        if (!e.isFolder) {
            out.push_back({path, false});
            continue;
        }
        if (e.name[0] == '.') continue;
        if (top && !withSaves && e.name == "saves") continue;
        const size_t before = out.size();
        walkFolder(folder + "\\" + e.name, path, false, withSaves, out);
        // Equal sizes mean nothing was added below, even when the folder held only skipped
        // dot-folders, so the folder is kept as its own entry.
        if (out.size() == before) out.push_back({path, true});
    }
}

std::vector<WalkEntry> walkProject(uint32_t id, bool withSaves) {
    std::vector<WalkEntry> out;
    walkFolder(projectFolderPath(id), "", true, withSaves, out);
    return out;
}

bool writeWithFolders(const char* target, const void* data, size_t n) {
    if (plat::writeWholeFile(target, data, n)) return true;
    std::string parent(target);
    const size_t slash = parent.rfind('\\');
    if (slash == std::string::npos) return false;
    parent.resize(slash);
    // Only the folder before the last backslash is made, and the write is tried just once more.
    return plat::makeFolder(parent.c_str()) && plat::writeWholeFile(target, data, n);
}
