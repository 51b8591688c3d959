// The kzlab command-line tool: what its subcommands share (exit codes,
// messages, argument forms, opening a project of the installation folder)
// and the entry of each subcommand group.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;   // a well-formed command that failed
constexpr int kExitUsage = 2;     // a malformed command line

// The words after the subcommand's name.
using Arguments = std::vector<std::string>;

// Prints "kzlab: message" to standard error; returns kExitFailure.
int failure(const std::string& message);
// Prints "kzlab: message" and a pointer to --help; returns kExitUsage.
int usageError(const std::string& message);

// A project number: one to four digits, 0-9999.
bool parseProjectId(const std::string& text, uint32_t& id);
// A level number as the game shows it (1-100), returned 0-based.
bool parseLevelNumber(const std::string& text, int& level);
// A FILE argument as a host path that still names the file the user meant
// after the tool has entered the installation folder ("-" stays "-").
std::string callerPath(const std::string& file);
// Reads an input FILE given by callerPath ("-": standard input) to its end,
// whether it is a file, a pipe, a named pipe or a device. On failure prints
// why, naming the input as `what` ("the script", ...), and returns false.
bool readInputFile(const std::string& path, const std::string& what, std::string& text);
// "projects\NNNN" of the installation folder exists.
bool projectExists(uint32_t id);
// Prints the message for a project that is not there; returns kExitFailure.
int missingProject(uint32_t id);
// For the commands that change a project: claims the manager's instance name
// for the rest of the run, so that the game does not start while the files
// change, and refuses while the game or the manager (or another writing
// kzlab) runs. Prints the reason and returns false when refused.
bool holdProjectsForWriting();
// Finishes or clears a level write that a killed program left in the
// project, as every program does before it reads a project. Skipped while
// the game or the manager has the projects (they recovered it at their
// start). Prints the reason and returns false when a journal could not be
// completed.
bool recoverProject(uint32_t id);
// Makes project id the active project (after recoverProject): reads its key from pkzd\pdata.kzd and
// its key table from pkzd\stdpkz.kzd. Prints the reason and returns false
// when either cannot be read.
bool openProject(uint32_t id);

// "level N of project NNNN" for messages.
std::string levelName(uint32_t project, int level);
// Checks PROJECT (args[1]) and LEVEL (args[2]) and opens the project (for a
// command that writes, after taking the projects for writing); returns
// kExitOk or the exit code.
int openLevelArguments(const Arguments& args, uint32_t& id, int& level, bool writing);
// Reads the project's level records, statistics and ladder layers into g,
// as the game has them while the editor runs. Prints the reason and returns
// false when the level records cannot be read or belong to another project.
bool readProjectRecords(uint32_t id);

int runLevelCommand(const Arguments& args);
// level copy, level swap and level erase.
int runLevelTransferCommand(const Arguments& args);
int runOverviewCommand(const Arguments& args);
int runCheckCommand(const Arguments& args);
int runStampCommand(const Arguments& args);
int runPlayCommand(const Arguments& args);
int runProjectCommand(const Arguments& args);
