// Pieces of input inside messages: whatever bytes a file or a command line
// holds, a message shows them as printable ASCII.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The piece in single quotes, bytes outside printable ASCII written as \xNN,
// cut after 40 bytes with "...".
std::string quotedInput(std::string_view s);

// The character that starts at byte `at` of s when it is well-formed UTF-8
// (its code point and byte length); false for a stray or cut-off byte.
bool utf8CharacterAt(std::string_view s, size_t at, uint32_t& codePoint, size_t& length);
