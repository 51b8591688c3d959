// The manager's result and error messages in English and Czech. Every long
// operation and dialog result is shown (or printed by kzlab) with these; the
// captions, labels and buttons of the manager's dialogs are the second table.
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
    MovementChangeNotice,
    ExportReady,
};

// The message in the language (0 English, nonzero Czech), formatted with
// the arguments its text names (printf conversions).
std::string managerText(Msg id, int language, ...);

// A second line for an error code of our own of a copy, export or import
// (why a pack was refused); empty for the codes the message alone explains.
std::string operationErrorReason(int code, int language);

// Captions, labels and buttons of the manager's dialogs.
enum class Ui {
    InfoCaption,
    SaveInfoCaption,
    OkButton,
    CancelButton,
    SaveButton,
    OpenButton,
    WarningLabel,
    UnderstandButton,
    // creating a project and its basic settings
    CreateCaption,
    SettingsCaption,
    ProjectIdText,
    NameLabel,
    DescriptionLabel,
    OrbitMovesCheck,
    ActiveAfterCreateCheck,
    CreateButton,
    // copy
    CopyCaption,
    CopyText,
    ActiveAfterCopyCheck,
    // export and import
    ExportCaption,
    ExportSavesCheck,
    ExportStatisticsCheck,
    ExportButton,
    SaveChooserTitle,
    OpenChooserTitle,
    PackFilter,
    DefaultPackName,
    ImportCaption,
    FileLabel,
    ActiveAfterImportCheck,
    ImportButton,
    // check and maintenance
    CheckCaption,
    CheckText,
    MaintenanceCaption,
    MaintenanceText,
    // advanced settings
    EpisodesCaption,
    EpisodeChoiceLabel,
    EpisodeItem,
    TextureGroup,
    TextureNone,
    TextureJungleSky,
    TextureNightSky,
    TextureJapanSky,
    TexturePostApoSky,
    TextureVolcanoSky,
    TextureLava,
    BirdsGroup,
    BirdsNone,
    BirdsBirds,
    BirdsParrots,
    BirdsBats,
    OtherGroup,
    CraterCheck,
    NightTexturesCheck,
    EarthquakeCheck,
    EchoCheck,
    // selection, deletion, about
    SelectCaption,
    SelectLabel,
    SelectLine,
    DeleteCaption,
    DeleteText,
    AboutCaption,
    AboutTitle,
    AboutVersion,
};

// The dialog text in the language, formatted like managerText.
std::string uiText(Ui id, int language, ...);
