// The program-wide state block of the game: every field the subsystems own,
// grouped by owner, alive from start to exit.
#pragma once
#include "common/project.h"
#include "common/scramble.h"
#include "common/stats.h"
#include "game/state/audio_state.h"
#include "game/state/edit_history_state.h"
#include "game/state/editor_state.h"
#include "game/state/graphics_state.h"
#include "game/state/level_data.h"
#include "game/state/options_state.h"
#include "game/state/play_state.h"
#include "game/state/screens_state.h"
#include "game/state/settings_state.h"
#include "game/state/shell_state.h"

struct State {
    ProjectInfo project;      // active project's descriptor values
    KeyMaterial keys;         // key table and level start table
    Statistics stats;
    LevelRecords records;     // playable marks and lock counters
    LevelTables tables;       // ladder layers
    LevelData level;          // the current level
    MusicTracks music;
    AudioState audio;
    Settings settings;
    ShellState shell;
    GraphicsState gfx;
    PlayState play;
    MenuState menu;
    ResultsState results;
    BestResultsState bestResults;
    BookState book;
    IntroState intro;
    ScrollTextState scroll;
    EditorState editor;
    EditHistory editHistory;  // undo and redo of the editor
    OptionsState options;
    ScreenshotState shots;
};

extern State g;
