// The level text format: one level (cell grid, objects, texture blocks,
// characters' start cells, ladder layer) as plain UTF-8 text that authors
// read and edit by hand and tests use as fixtures. The format itself is
// described for authors in docs/level-format.md.
// Export writes g.level; import parses into a scratch copy and replaces
// g.level only when the whole text is valid. The *Project variants read and
// write the active project's level files (g.project and g.keys must be set).
#pragma once
#include <string>

// First line of every level text.
inline constexpr const char* kLevelTextHeader = "kz-level 1";

// Writes g.level and g.tables.ladderLayer[level] as text. Fails (with a
// message in error) when the level holds something the text cannot carry so
// that it would import again: an unknown cell value, an unknown object kind,
// a texture block out of the grid, and so on.
bool exportLevelText(int level, std::string& out, std::string& error);

// Parses text. On success g.level (every object record with fresh integrity
// words for g.project.projectKey, record 0 empty) and
// g.tables.ladderLayer[level] hold the level; on failure they are unchanged
// and error holds a message starting with "line N: " where a line is at fault.
bool importLevelText(const std::string& text, int level, std::string& error);

// Reads level (grid, objects, texture blocks, characters, ladder layer) from
// the active project's files and writes it as text.
bool exportLevelFromProject(int level, std::string& out, std::string& error);

// Parses text and, only when it is valid, saves it as the editor saves a
// level: normalised object table, scrambled grid, texture blocks, character
// starts and the ladder layer table, all as one change. Nothing is written
// when the text is refused; when a file cannot be written, error says so and
// the level is all old (or, when only the last renames failed, all new once
// the project is next opened), never a mix.
bool importLevelIntoProject(int level, const std::string& text, std::string& error);
