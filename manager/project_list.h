// The manager's list of projects and its active project: building the list
// from the projects' name files, the new id, adding a new project, and the
// one place where an operation opens an existing project for its work.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/project.h"

struct ProjectListEntry {
    uint32_t id = 0;
    char name[36] = {};   // at most 32 bytes and a terminator
};

struct ProjectList {
    std::vector<ProjectListEntry> entries;   // ascending ids
    uint32_t activeId = 0;
    int activePosition = -1;
    ProjectDescriptor active;                // descriptor of the active project
};

enum class ListBuild {
    Ok,
    // The active project was not there: project 0000 was made active and the
    // user is to be told so.
    FellBackToDefault,
    // The active project file cannot be read, or neither the active project
    // nor project 0000 exists.
    Failed,
};

// Reads the active project id and lists every project whose pkzd\pname.kzd
// opens, in id order, reading the active project's descriptor on the way.
ListBuild buildProjectList(ProjectList& list);

// The smallest id no project of the list has.
// Ids of the folders under projects\ named with four digits, ascending: the
// only ids whose pkzd\pname.kzd can open, so probing them finds the same
// projects as probing all 10000 ids.
std::vector<uint32_t> numberedFolders();
uint32_t newProjectId(const ProjectList& list);

// Inserts a new project at its sorted place. With makeActive it becomes the
// active project (written to data\kzd\pdata.kzd, descriptor read); otherwise
// only the active position moves when the new id is smaller. Returns false
// when the active project file could not be written.
bool addToProjectList(ProjectList& list, uint32_t id, bool makeActive, const char* name);

// Position of id in the list, or -1.
int findInProjectList(const ProjectList& list, uint32_t id);

// Every operation that works on an existing project (copy, export, check,
// maintenance, settings) opens it through here first: an interrupted level
// write is completed first. False when the project folder is not there.
bool openProjectForWork(uint32_t id);

// Deletes a project folder with everything in it, depth first.
bool deleteProjectFolder(uint32_t id);

// The name a new project of an operation takes into the list: the first 32
// bytes of its pkzd\pname.kzd (empty when it cannot be read).
std::string readProjectName(uint32_t id);
