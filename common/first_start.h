// A first start of the installation and the desktop's language. The game
// writes its settings file at its first start and its window choice file
// ("data\kzd\window.kzd") beside it; an installation that has neither was
// never started, and then the desktop's locale chooses the language. Used
// by the game's start-up and by the project manager, which may be started
// before the game ever was.
#pragma once
#include <cstdint>

inline constexpr const char* kWindowChoiceFile = "data\\kzd\\window.kzd";

// The language of a locale name such as "cs_CZ.UTF-8": 1 (Czech) for cs*,
// 0 (English) for anything else, a missing or empty name included.
uint8_t languageOfLocale(const char* locale);
// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG
// (the first that is set and not empty); nullptr when none is.
const char* desktopLocale();
// Neither the settings file nor the window choice file exists.
bool installationNeverStarted();
