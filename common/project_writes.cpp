// All-or-nothing changes of a project's files through staged copies and a
// journal, and the recovery of a change that a killed program left behind.
#include "common/project_writes.h"

#include <algorithm>
#include <cstring>

#include "common/paths.h"

namespace {

constexpr const char* kJournalHeader = "kz-journal 1";
constexpr const char* kJournalEnd = "end";

std::string projectPath(uint32_t project, const std::string& relative) {
    return projectFilePath(project, relative.c_str());
}

std::string stagedPath(uint32_t project, const std::string& relative) {
    return projectPath(project, relative + kStagedSuffix);
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A name the journal may hold: a plain path inside the project folder. A
// damaged journal must not make the recovery rename anything outside it.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() >= static_cast<size_t>(kPathSize) / 2 || name[0] == '\\') return false;
    if (name.find("..") != std::string::npos || endsWith(name, kStagedSuffix)) return false;
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '\\';
        if (!plain) return false;
    }
    return true;
}

// The folder of a name relative to the project folder ("" for the folder itself).
std::string folderOf(const std::string& relative) {
    const size_t slash = relative.rfind('\\');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

bool syncProjectFolder(uint32_t project, const std::string& relativeFolder) {
    const std::string path =
        relativeFolder.empty() ? std::string(projectFolderPath(project)) : projectPath(project, relativeFolder);
    return plat::syncFolder(path.c_str());
}

// The names of a journal, or false when it is not one this program wrote whole.
bool parseJournal(const std::vector<uint8_t>& bytes, std::vector<std::string>& names) {
    names.clear();
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    if (!line.empty() || lines.size() < 2 || lines.front() != kJournalHeader || lines.back() != kJournalEnd)
        return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (!safeName(lines[i])) return false;
        names.push_back(lines[i]);
    }
    return true;
}

// Renames the staged files of names into place; a name whose staged file is
// gone was renamed before. Then the folders are synced and the journal removed.
bool finishRenames(uint32_t project, const std::vector<std::string>& names) {
    std::vector<std::string> folders;
    for (const std::string& name : names) {
        const std::string staged = stagedPath(project, name);
        if (plat::fileExists(staged.c_str()) && !plat::renameFile(staged.c_str(), projectPath(project, name).c_str()))
            return false;
        if (std::find(folders.begin(), folders.end(), folderOf(name)) == folders.end())
            folders.push_back(folderOf(name));
    }
    // The new names must be on the disk before the journal that vouches for them goes.
    for (const std::string& folder : folders) syncProjectFolder(project, folder);
    const std::string journal = projectPath(project, kJournalName);
    // A journal that cannot be removed only repeats renames that are done.
    if (plat::deleteFile(journal.c_str())) syncProjectFolder(project, folderOf(kJournalName));
    return true;
}

// Removes every staged file of the project folder and its folders; true when
// there was one.
bool removeStrayStagedFiles(uint32_t project) {
    bool found = false;
    const std::string top = projectFolderPath(project);
    std::vector<std::string> folders{top};
    for (const plat::FolderEntry& e : plat::listFolderForWalk(top.c_str()))
        if (e.isFolder) folders.push_back(top + "\\" + e.name);
    for (const std::string& folder : folders)
        for (const plat::FolderEntry& e : plat::listFolderForWalk(folder.c_str())) {
            if (e.isFolder || !endsWith(e.name, kStagedSuffix)) continue;
            found = true;
            plat::deleteFile((folder + "\\" + e.name).c_str());
        }
    return found;
}

// The name inside the project folder of an installation path, or "" when the
// path does not lie in it.
std::string nameInProject(uint32_t project, const char* path) {
    const std::string folder = std::string(projectFolderPath(project)) + "\\";
    const std::string full = path ? path : "";
    if (full.compare(0, folder.size(), folder) != 0) return std::string();
    const std::string name = full.substr(folder.size());
    return safeName(name) ? name : std::string();
}

}  // namespace

void beginProjectWrite(ProjectWrite& w, uint32_t project) {
    w.project = project;
    w.names.clear();
    w.failed = false;
}

bool stageFile(ProjectWrite& w, const char* path, const void* data, size_t n) {
    if (w.failed) return false;
    const std::string name = nameInProject(w.project, path);
    if (name.empty() || !plat::writeWholeFileSynced(stagedPath(w.project, name).c_str(), data, n)) {
        w.failed = true;
        return false;
    }
    if (std::find(w.names.begin(), w.names.end(), name) == w.names.end()) w.names.push_back(name);
    return true;
}

bool stagePatches(ProjectWrite& w, const char* path, const plat::FilePatch* patches, size_t count,
                  bool createWhenMissing) {
    if (w.failed) return false;
    const std::string name = nameInProject(w.project, path);
    if (name.empty()) {
        w.failed = true;
        return false;
    }
    const bool staged = std::find(w.names.begin(), w.names.end(), name) != w.names.end();
    const std::string source = staged ? stagedPath(w.project, name) : projectPath(w.project, name);
    std::vector<uint8_t> bytes;
    const bool read = plat::readWholeFile(source.c_str(), bytes);
    if (!read) bytes.clear();
    // A file that is there but cannot be read must not be replaced by the patches alone.
    const bool missingAllowed = createWhenMissing && !plat::fileExists(source.c_str());
    if ((!read && !missingAllowed) || !plat::layPatches(bytes, patches, count)) {
        w.failed = true;
        return false;
    }
    const std::string target = projectPath(w.project, name);
    return stageFile(w, target.c_str(), bytes.data(), bytes.size());
}

void abandonProjectWrite(ProjectWrite& w) {
    for (const std::string& name : w.names) plat::deleteFile(stagedPath(w.project, name).c_str());
    w.names.clear();
}

bool commitProjectWrite(ProjectWrite& w) {
    if (w.failed) {
        abandonProjectWrite(w);
        return false;
    }
    std::string text = std::string(kJournalHeader) + "\n";
    for (const std::string& name : w.names) text += name + "\n";
    text += std::string(kJournalEnd) + "\n";
    // The journal appears whole or not at all: it is staged and renamed too.
    // Until it is there, the old files stand and the staged ones are strays.
    const std::string journal = projectPath(w.project, kJournalName);
    const std::string stagedJournal = journal + kStagedSuffix;
    if (!plat::writeWholeFileSynced(stagedJournal.c_str(), text.data(), text.size()) ||
        !plat::renameFile(stagedJournal.c_str(), journal.c_str())) {
        plat::deleteFile(stagedJournal.c_str());
        abandonProjectWrite(w);
        w.failed = true;
        return false;
    }
    syncProjectFolder(w.project, folderOf(kJournalName));
    const bool done = finishRenames(w.project, w.names);
    w.names.clear();
    w.failed = !done;
    return done;
}

Recovery recoverProjectWrites(uint32_t project) {
    Recovery result = Recovery::Clean;
    const std::string journal = projectPath(project, kJournalName);
    if (plat::fileExists(journal.c_str())) {
        std::vector<uint8_t> bytes;
        std::vector<std::string> names;
        if (plat::readWholeFile(journal.c_str(), bytes) && parseJournal(bytes, names)) {
            if (!finishRenames(project, names)) return Recovery::Failed;
            result = Recovery::Completed;
        } else {
            // Only damage from outside makes a journal unreadable (it appears by
            // a rename, whole): the renames it listed are unknown, so the files
            // stay as they are and the staged copies go.
            plat::deleteFile(journal.c_str());
            result = Recovery::Cleared;
        }
    }
    if (removeStrayStagedFiles(project) && result == Recovery::Clean) result = Recovery::Cleared;
    return result;
}
