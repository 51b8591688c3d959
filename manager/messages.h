// The manager's result and error messages in English and Czech. Every long
// operation and dialog result is shown (or printed by kzlab) with these.
#pragma once
#include <string>

enum class Msg {
    SettingsMissing,
    GameRunning,
    ActiveMissing,
    GlobalFilesMissing,
    NameEmpty,
    CreatedActive,
    Created,
    CreateFailed,
    CopiedActive,
    Copied,
    CopyFailed,
    ExportSaved,
    ExportFailed,
    ExportSourceOpen,
    ExportTargetOpen,
    ImportedActive,
    Imported,
    ImportFailed,
    ImportSourceMissing,
    CheckMissing,
    CheckCorrupted,
    CheckMismatch,
    CheckPassed,
    MaintenanceFinished,
    SettingsSaved,
    SettingsFailed,
    MovementLocked,
    AlreadyActive,
    ActiveNow,
    Deleted,
    DefaultNotDeletable,
    ProgressCreate,
    ProgressExport,
    ProgressImport,
    ProgressCopy,
    ProgressMaintenance,
};

// The message in the language (0 English, nonzero Czech), formatted with
// the arguments its text names (printf conversions).
std::string managerText(Msg id, int language, ...);

// A second line for an error code of our own of a copy, export or import
// (why a pack was refused); empty for the codes the message alone explains.
std::string operationErrorReason(int code, int language);
