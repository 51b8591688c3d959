// Changes of the active project: basic settings (name, description,
// movement option), the episode environment, selecting another project as
// active and deleting the active project.
#pragma once
#include <cstdint>
#include <string>

#include "common/project.h"
#include "manager/project_list.h"

struct BasicSettings {
    std::string name;          // at most 32 bytes are kept
    std::string description;   // at most 1024 bytes are kept
    bool orbitMovesAllowed = true;
};

enum class SettingsResult {
    Saved,
    EmptyName,        // nothing written
    MovementLocked,   // the option would change while a level is playable; nothing written
    WriteFailed,      // a file could not be written; what was written before stays
};

// The settings as the dialog opens them.
bool readBasicSettings(uint32_t id, BasicSettings& out);
// Whether the movement option may change: only while no level is playable.
bool movementOptionChangeable(uint32_t id);
// Writes the name and description; when the movement option changes, also the
// option, fresh level records (no level playable, every lock counter 0) and
// all 200 save files emptied; then the last-change time.
SettingsResult saveBasicSettings(uint32_t id, const BasicSettings& settings);
// Writes the 120-byte episode environment block.
bool saveEpisodeEnvironment(uint32_t id, const EpisodeEnvironment env[kEpisodeCount]);

enum class SelectResult { Activated, AlreadyActive, NotListed, WriteFailed };
SelectResult selectActiveProject(ProjectList& list, uint32_t id);

enum class DeleteResult { Deleted, DefaultProject, NotListed, WriteFailed };
// Deletes a project (never 0000) and takes it out of the list. When it was
// the active project, the project that then stands at its list position
// becomes active, or the one before it when it was the last.
DeleteResult deleteProject(ProjectList& list, uint32_t id);
