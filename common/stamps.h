// Integrity stamps: a 10-character field written as 33 characters, eleven
// three-character tokens of one of five code tables. Every small value of a
// project file is stored this way so that hand edits and foreign files show.
#pragma once
#include <cstdint>

constexpr int kStampTableCount = 5;
constexpr int kStampSize = 33;
constexpr int kStampFieldSize = 10;
// Returned by findToken when the table has no such token.
constexpr int kTokenMissing = 1000;

extern const char* const kStampTables[kStampTableCount];

// Encodes a 10-byte field into 33 bytes; draws the table and start token from
// the program's generator, so one field has many stamps.
void encodeStamp(const char field[kStampFieldSize], char stamp[kStampSize]);
// Decodes a stamp into its field. False when the first token is in no table;
// the field is then all NULs, which matches no expected value.
bool decodeStamp(const char stamp[kStampSize], char field[kStampFieldSize]);
// Index 0..255 of the token at character position pos of stamp in table t, or kTokenMissing.
int findToken(int table, const char* stamp, int pos);

// "%.10lu" of value into a 10-byte field (no terminator).
void formatNumber(uint32_t value, char field[kStampFieldSize]);
// Sum of (character - '0') * 10^(9-i) with 32-bit wraparound; characters are not checked.
uint32_t parseNumber(const char field[kStampFieldSize]);

// Shortcuts used by every file of the project.
void encodeNumberStamp(uint32_t value, char stamp[kStampSize]);
// Decodes and parses; a stamp that does not decode gives false.
bool decodeNumberStamp(const char stamp[kStampSize], uint32_t& value);
// Pads text with spaces to 10 characters and encodes it.
void encodeTextStamp(const char* text, char stamp[kStampSize]);
