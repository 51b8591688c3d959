// Reader and writer of the level text format. An object line names only what
// differs from a new object of its kind placed at its cell (object_defaults),
// so a level made in the editor reads as short lines; every byte of a record
// except its integrity words can still be written, so a level goes through
// text and back unchanged. The reader checks the whole text into a scratch
// level first and touches g.level only when nothing was wrong.
#include "game/level/level_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/project_writes.h"
#include "game/level/level_files.h"
#include "game/level/level_model.h"
#include "game/level/object_defaults.h"
#include "game/state/state.h"

namespace {

// One character per cell value 0-7.
constexpr char kCellChars[8] = {'.', '#', '2', '3', '=', '5', 'H', '7'};
// Eight cell values are all the grid text can carry. cellValueOfChar searches only this many
// characters, and exportLevelText refuses any cell holding a value at or above it, so each grid
// character maps back to exactly one stored value.
constexpr int kCellValueCount = 8;
// Kind 34 keeps a nine-digit code in its link bytes: digits in bytes 0-8,
// whether each digit position is used in bytes 10-18.
constexpr int kCodeKind = 34;
// Besides the nine digit bytes, codeIsWritable requires the byte just after the digits (index 9)
// and the byte just after the used flags (index 19) to be zero. code= and used= cannot express
// those two bytes.
constexpr int kCodeDigits = 9;
// Digit j is paired with the flag in byte 10 + j. For example, digit 3 sits in links[3] and its
// used flag in links[13].
constexpr int kCodeUsedFirst = 10;
// Kind 712 keeps a list of five object indices in the animation fields.
constexpr int kListKind = 712;
// list= accepts at most this many indices. Export compares only these first animation words with
// the defaults when it decides whether to write list=.
constexpr int kListEntries = 5;
// Logic gates hold two object references at offsets 52 and 56.
constexpr int kLogicGateKind = 51;
// A sliding platform uses linkCount for its own mode.
constexpr int kSlidingPlatformKind = 26;
// This is the highest N that "ladders layer=N" accepts; parseLevelText refuses 3 and above.
constexpr int kMaxLadderLayer = 2;

// The type sets both how a field is stored (one byte, or a four-byte int32 copied with memcpy) and
// the range fieldRange hands to parseInt when the field is read.
enum class FieldType : uint8_t {
    Byte,           // 0-255
    Number,         // any signed 32-bit value
    PictureOffset,  // 0-29
};

// A record field an object line may name. Offsets are those of ObjectRecord.
struct TextField {
    const char* name;
    // This is a byte offset into ObjectRecord. fieldValue and setFieldValue index the record's raw
    // bytes with it, so it must match the struct layout.
    size_t offset;
    // The type decides the storage width used at the offset and the range of values the reader
    // accepts.
    FieldType type;
    bool inList;    // part of kind 712's list (offsets 148-164)
};

constexpr size_t kParamBase = offsetof(ObjectRecord, param);
constexpr size_t kAnimBase = offsetof(ObjectRecord, anim);
constexpr size_t kExtraBase = offsetof(ObjectRecord, extra);
// Names such as p12 or p148 are the byte offsets themselves, so these three bases must stay at 12,
// 148 and 192. A layout change then stops the build instead of quietly shifting what each name
// reads and writes.
static_assert(kParamBase == 12 && kAnimBase == 148 && kExtraBase == 192);

// Every field that is not written through kind, variant, cell, size, start,
// links, code, used, list or linkCount. The order is the order of export.
const TextField kFields[] = {
    {"active", offsetof(ObjectRecord, active), FieldType::Byte, false},
    {"late", offsetof(ObjectRecord, late), FieldType::Byte, false},
    {"b2", offsetof(ObjectRecord, reserved2), FieldType::Byte, false},
    {"b3", offsetof(ObjectRecord, reserved2) + 1, FieldType::Byte, false},
    {"p12", kParamBase + 0, FieldType::Number, false},
    {"p16", kParamBase + 4, FieldType::Number, false},
    {"p20", kParamBase + 8, FieldType::Number, false},
    {"p24", kParamBase + 12, FieldType::Number, false},
    {"p28", kParamBase + 16, FieldType::Number, false},
    {"p32", kParamBase + 20, FieldType::Number, false},
    {"p36", kParamBase + 24, FieldType::Number, false},
    {"p40", kParamBase + 28, FieldType::Number, false},
    {"p44", kParamBase + 32, FieldType::Number, false},
    {"p48", kParamBase + 36, FieldType::Number, false},
    {"p52", kParamBase + 40, FieldType::Number, false},
    {"p56", kParamBase + 44, FieldType::Number, false},
    {"p60", kParamBase + 48, FieldType::Number, false},
    {"p64", kParamBase + 52, FieldType::Number, false},
    {"b68", offsetof(ObjectRecord, kindFlag), FieldType::Byte, false},
    {"reverse", offsetof(ObjectRecord, reverse), FieldType::Byte, false},
    {"switched", offsetof(ObjectRecord, switched), FieldType::Byte, false},
    {"b71", offsetof(ObjectRecord, reserved71), FieldType::Byte, false},
    {"p72", offsetof(ObjectRecord, param72), FieldType::Number, false},
    {"pictureOffsetX", offsetof(ObjectRecord, pictureOffsetX), FieldType::PictureOffset, false},
    {"pictureOffsetY", offsetof(ObjectRecord, pictureOffsetY), FieldType::PictureOffset, false},
    {"baseSrcX", offsetof(ObjectRecord, baseSrcX), FieldType::Number, false},
    {"baseSrcY", offsetof(ObjectRecord, baseSrcY), FieldType::Number, false},
    {"p148", kAnimBase + 0, FieldType::Number, true},
    {"row", kAnimBase + 4, FieldType::Number, true},
    {"frame", kAnimBase + 8, FieldType::Number, true},
    {"period", kAnimBase + 12, FieldType::Number, true},
    {"step", kAnimBase + 16, FieldType::Number, true},
    {"p168", kAnimBase + 20, FieldType::Number, false},
    {"p172", kAnimBase + 24, FieldType::Number, false},
    {"srcLeft", offsetof(ObjectRecord, srcLeft), FieldType::Number, false},
    {"srcTop", offsetof(ObjectRecord, srcTop), FieldType::Number, false},
    {"srcRight", offsetof(ObjectRecord, srcRight), FieldType::Number, false},
    {"srcBottom", offsetof(ObjectRecord, srcBottom), FieldType::Number, false},
    {"p192", kExtraBase + 0, FieldType::Number, false},
    {"p196", kExtraBase + 4, FieldType::Number, false},
    {"p200", kExtraBase + 8, FieldType::Number, false},
    {"p204", kExtraBase + 12, FieldType::Number, false},
};

// Names written through their own syntax rather than the field table.
const char* const kSyntaxNames[] = {"kind", "variant", "cell", "size", "start", "links", "code", "used", "list",
                                     "linkCount"};

// This is a linear search for an exact name match. nullptr means the name is not a table field;
// parseObjectLine still accepts such a name when isSyntaxName knows it.
const TextField* findField(std::string_view name) {
    for (const TextField& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// These names are handled one by one in parseObjectLine rather than through kFields. A name
// accepted by neither function is reported as unknown.
bool isSyntaxName(std::string_view name) {
    for (const char* n : kSyntaxNames)
        if (name == n) return true;
    return false;
}

// A Byte field widens to 0-255. Any other field is copied out as an int32 and sign-extended, so
// record and defaults are compared by value.
int64_t fieldValue(const ObjectRecord& r, const TextField& f) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    if (f.type == FieldType::Byte) return bytes[f.offset];
    int32_t v;
    std::memcpy(&v, bytes + f.offset, sizeof v);
    return v;
}

// The caller has already checked the value against fieldRange for this type, so neither cast
// changes it.
void setFieldValue(ObjectRecord& r, const TextField& f, int64_t value) {
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    if (f.type == FieldType::Byte) {
        bytes[f.offset] = static_cast<uint8_t>(value);
        return;
    }
    int32_t v = static_cast<int32_t>(value);
    std::memcpy(bytes + f.offset, &v, sizeof v);
}

// Number takes the whole int32 range, so any value a record holds can be written out and read back
// unchanged.
void fieldRange(FieldType t, int64_t& lo, int64_t& hi) {
    switch (t) {
        case FieldType::Byte: lo = 0, hi = 255; return;
        case FieldType::PictureOffset: lo = 0, hi = kCellSize - 1; return;
        case FieldType::Number: lo = INT32_MIN, hi = INT32_MAX; return;
    }
}

// A character missing from kCellChars gives -1; parseGrid reports it together with its column.
int cellValueOfChar(char c) {
    for (int v = 0; v < kCellValueCount; ++v)
        if (kCellChars[v] == c) return v;
    return -1;
}

// Every nonzero slot counts, not only a leading run. For example, links 5, 0, 7 give 2.
int countLinks(const ObjectRecord& r) {
    int n = 0;
    for (int i = 0; i < kLinkSlots; ++i)
        if (r.links[i]) ++n;
    return n;
}

// The linkCount a record has unless its line says otherwise: the number of
// its links, except for the kinds that use the field (or the link bytes) for
// something else.
int32_t derivedLinkCount(const ObjectRecord& r, const ObjectRecord& defaults) {
    // Sliding platforms use linkCount for their own mode, and code drums hold digits in their link
    // bytes. For these two kinds the default's count stands, because counting nonzero bytes would
    // be meaningless.
    if (r.kind == kSlidingPlatformKind || r.kind == kCodeKind) return defaults.linkCount;
    return countLinks(r);
}

// The check passes only when every digit is 0-9, every used flag is 0 or 1, and bytes 9 and 19 are
// zero. Otherwise writeObjectLine falls back to the general links= list, which can hold any byte.
bool codeIsWritable(const ObjectRecord& r) {
    for (int i = 0; i < kCodeDigits; ++i)
        if (r.links[i] > 9 || r.links[kCodeUsedFirst + i] > 1) return false;
    return r.links[kCodeDigits] == 0 && r.links[kCodeUsedFirst + kCodeDigits] == 0;
}

// ---- Text output --------------------------------------------------------------

void appendInt(std::string& out, int64_t v) { out += std::to_string(v); }

// Writes one space-led name=value pair. For example, name "cell", 3, ',' and 7 give " cell=3,7".
void appendPair(std::string& out, const char* name, int64_t a, char sep, int64_t b) {
    out += ' ';
    out += name;
    out += '=';
    appendInt(out, a);
    out += sep;
    appendInt(out, b);
}

// Values up to the last non-zero one, or "none".
template <typename T>
void appendIndexList(std::string& out, const char* name, const T* values, int n) {
    // Trailing zeros are dropped and zeros in between are kept, so {4,0,9,0,0} gives "4,0,9". The
    // reader zeroes everything after the list, so the dropped zeros come back.
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (values[i]) last = i;
    out += ' ';
    out += name;
    out += '=';
    if (last < 0) {
        out += "none";
        return;
    }
    for (int i = 0; i <= last; ++i) {
        if (i) out += ',';
        appendInt(out, values[i]);
    }
}

// The comparison record d is built by makeFixedDefaultObject from the same kind, variant, cell and
// index that the line carries, which is how the reader starts. Only what differs from d is
// written.
void writeObjectLine(std::string& out, int index, const ObjectRecord& r) {
    ObjectRecord d = r;
    makeFixedDefaultObject(d, r.kind, r.variant, r.cellX, r.cellY, index);
    // These are the kind's flags for fields that a new object draws at random. The reader, when
    // drawing, would not reproduce the stored value.
    uint8_t random = randomFieldsOfNewObject(r.kind, r.variant);

    out += "object ";
    appendInt(out, index);
    out += " kind=";
    appendInt(out, r.kind);
    out += " variant=";
    appendInt(out, r.variant);
    appendPair(out, "cell", r.cellX, ',', r.cellY);
    // size= appears only when the record's width or height differs from the kind's default for
    // that variant.
    if (r.width != d.width || r.height != d.height) appendPair(out, "size", r.width, 'x', r.height);
    // start= appears only when the start cell differs from the object's cell.
    if (r.startCellX != r.cellX || r.startCellY != r.cellY) appendPair(out, "start", r.startCellX, ',', r.startCellY);

    // Fields are written in table order, so the same record always gives the same line.
    for (const TextField& f : kFields) {
        // Kind 712 writes these animation words through list= below, and the reader refuses them
        // by name for that kind.
        if (f.inList && r.kind == kListKind) continue;
        int64_t v = fieldValue(r, f), dv = fieldValue(d, f);
        // A field drawn at random is always written: the reader would draw another.
        bool drawn = (f.offset == offsetof(ObjectRecord, anim) + 8 && (random & kRandomFrame)) ||
                     (f.offset == offsetof(ObjectRecord, anim) + 4 && (random & kRandomRow));
        // Equal to the default and not drawn at random means the reader rebuilds the value
        // unaided.
        if (v == dv && !drawn) continue;
        out += ' ';
        out += f.name;
        out += '=';
        appendInt(out, v);
    }

    // list= is written when any of the five list words differs from the default. Zeros between
    // entries survive through appendIndexList.
    if (r.kind == kListKind && std::memcmp(r.anim, d.anim, sizeof(int32_t) * kListEntries) != 0)
        appendIndexList(out, "list", r.anim, kListEntries);

    // Nothing about links is written when all link bytes equal the defaults.
    if (std::memcmp(r.links, d.links, kLinkSlots) != 0) {
        // The reader accepts links= for kind 34 as well; it refuses links= only when code or used
        // is also given. An unwritable code therefore still goes through text intact.
        if (r.kind == kCodeKind && codeIsWritable(r)) {
            // Digits and used flags are compared separately, so a line can carry code= without
            // used= or the other way round.
            if (std::memcmp(r.links, d.links, kCodeDigits) != 0) {
                out += " code=";
                for (int i = 0; i < kCodeDigits; ++i) out += static_cast<char>('0' + r.links[i]);
            }
            if (std::memcmp(r.links + kCodeUsedFirst, d.links + kCodeUsedFirst, kCodeDigits) != 0) {
                out += " used=";
                for (int i = 0; i < kCodeDigits; ++i) out += static_cast<char>('0' + r.links[kCodeUsedFirst + i]);
            }
        } else {
            appendIndexList(out, "links", r.links, kLinkSlots);
        }
    }
    // linkCount is written only when it differs from what the reader derives. For example, links
    // 5,7 with linkCount 2 write nothing, while linkCount 3 writes linkCount=3.
    if (r.linkCount != derivedLinkCount(r, d)) {
        out += " linkCount=";
        appendInt(out, r.linkCount);
    }
    out += '\n';
}

// ---- Parsing helpers --------------------------------------------------------

// A short, printable form of a piece of input for error messages.
std::string quoted(std::string_view s) {
    // Input is cut after 40 bytes with "...". Bytes outside printable ASCII are shown as \xHH, so
    // a message stays on one readable line.
    std::string q = "'";
    size_t n = 0;
    for (unsigned char c : s) {
        if (++n > 40) {
            q += "...";
            break;
        }
        if (c >= 32 && c < 127) {
            q += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            q += "\\x";
            q += hex[c >> 4];
            q += hex[c & 15];
        }
    }
    return q + "'";
}

// Always returns false, so a caller can report and fail in one statement with return
// lineError(...). Line numbers are 1-based.
bool lineError(std::string& error, int line, const std::string& message) {
    error = "line " + std::to_string(line) + ": " + message;
    return false;
}

// The number may have one sign followed by digits only. An empty string, a bare sign or any other
// character fails. More than 11 digits are refused before accumulating, so v cannot overflow
// int64. Leading zeros pass, so "007" gives 7. The range check comes after the sign, so "-5" fails
// when lo is 0. out is untouched on failure.
bool parseInt(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size() || s.size() - i > 11) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// "A<sep>B" with both parts in their ranges.
bool parsePair(std::string_view s, char sep, int64_t loA, int64_t hiA, int64_t loB, int64_t hiB, int64_t& a,
               int64_t& b) {
    // Splits at the first separator. "3,7" gives 3 and 7. "3,7,1" fails, because "7,1" is not a
    // number.
    size_t p = s.find(sep);
    if (p == std::string_view::npos) return false;
    return parseInt(s.substr(0, p), loA, hiA, a) && parseInt(s.substr(p + 1), loB, hiB, b);
}

// Comma-separated numbers in 0..hi, at most maxCount of them; "none" is none.
bool parseList(std::string_view s, int64_t hi, int maxCount, std::vector<int64_t>& out) {
    // An empty string fails, and so does a trailing comma, because parseInt refuses the empty
    // piece. The count check runs after each push, so maxCount + 1 values fail.
    out.clear();
    if (s == "none") return true;
    while (true) {
        size_t p = s.find(',');
        int64_t v;
        if (!parseInt(s.substr(0, p), 0, hi, v)) return false;
        out.push_back(v);
        if (static_cast<int>(out.size()) > maxCount) return false;
        if (p == std::string_view::npos) return true;
        s = s.substr(p + 1);
    }
}

// Runs of spaces and tabs separate words; no empty words come out. A blank line would give an
// empty vector, so callers skip blank lines before looking at the first word.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Both \n and \r\n endings are accepted. A final newline adds no empty line, but empty lines
// inside the text are kept, so the index plus one is the line number in every message.
std::vector<std::string_view> splitLines(std::string_view text) {
    // A byte order mark some editors put in front of UTF-8 text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        // Only one trailing \r is removed, which is what a \r\n ending leaves behind.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        start = end + 1;
    }
    return lines;
}

// A line whose first non-blank character is '#' is a comment. Grid rows start with '#' too; they
// are safe because parseGrid reads its rows by index and never passes them through this check.
bool isBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (c == ' ' || c == '\t') continue;
        return c == '#';
    }
    return true;
}

// ---- The parsed level ---------------------------------------------------------

struct ParsedLevel {
    LevelData level;
    uint8_t ladderLayer;
    int32_t characterXY[kCharacterCount * 2];
    // A nonzero entry also means "this object exists". checkWholeLevel uses it to test links and
    // logic-gate references against the whole text.
    int objectLine[kObjectCount];       // line of each object, 0 = none
    int characterLine[kCharacterCount];
    // Every covered cell records the line of its block, so an overlapping block can name the line
    // it collides with.
    int blockOwnerLine[kGridCells];     // line of the block covering each cell
    // Zero means the line has not been seen yet. A second grid or ladders line is refused by
    // naming the first one.
    int gridLine, laddersLine;
};

// Parsed into here first; large, so not on the stack.
ParsedLevel parsed;

struct NamedValue {
    std::string_view name, value;
};

// First every name=value pair is collected, and unknown or repeated names are refused. Kind,
// variant and cell then build the starting record, and the other pairs override it. linkCount is
// handled last, because its derived value depends on the final links. A failure can leave parsed
// half-written; parseLevelText clears parsed on each call, and import copies from it only on
// success.
bool parseObjectLine(const std::vector<std::string_view>& w, int line, bool draw, std::string& error) {
    int64_t index;
    if (w.size() < 2 || !parseInt(w[1], 1, kObjectCount - 1, index))
        return lineError(error, line, "object index must be 1-255, found " + quoted(w.size() < 2 ? "" : w[1]));
    const std::string at = "object " + std::to_string(index) + ": ";
    // An index given twice is refused, naming the earlier line.
    if (parsed.objectLine[index])
        return lineError(error, line, at + "index " + std::to_string(index) + " is already used on line " +
                                          std::to_string(parsed.objectLine[index]));

    std::vector<NamedValue> values;
    for (size_t i = 2; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        // A word without '=' or with an empty name before it is refused.
        if (eq == std::string_view::npos || eq == 0) return lineError(error, line, at + "expected name=value, found " + quoted(w[i]));
        NamedValue nv{w[i].substr(0, eq), w[i].substr(eq + 1)};
        if (!findField(nv.name) && !isSyntaxName(nv.name))
            return lineError(error, line, at + "unknown field name " + quoted(nv.name));
        for (const NamedValue& o : values)
            if (o.name == nv.name) return lineError(error, line, at + "field " + std::string(nv.name) + " is given twice");
        values.push_back(nv);
    }
    auto find = [&](std::string_view name) -> const NamedValue* {
        for (const NamedValue& nv : values)
            if (nv.name == name) return &nv;
        return nullptr;
    };
    auto badValue = [&](const NamedValue& nv, const std::string& expected) {
        return lineError(error, line, at + "bad value " + quoted(nv.value) + " for " + std::string(nv.name) + " (" +
                                          expected + ")");
    };

    const NamedValue* kindText = find("kind");
    if (!kindText) return lineError(error, line, at + "kind=... is missing");
    int64_t kind;
    if (!parseInt(kindText->value, INT32_MIN, INT32_MAX, kind) || !isObjectKind(static_cast<int>(kind)))
        return lineError(error, line, at + "unknown kind " + quoted(kindText->value));
    // Without variant=, the kind's default variant is used. A given variant must be valid for that
    // kind.
    int64_t variant = defaultVariant(static_cast<int>(kind));
    if (const NamedValue* v = find("variant")) {
        if (!parseInt(v->value, INT32_MIN, INT32_MAX, variant) ||
            !isValidVariant(static_cast<int>(kind), static_cast<int>(variant)))
            return lineError(error, line, at + "kind " + std::to_string(kind) + " has no variant " + quoted(v->value));
    }
    const NamedValue* cellText = find("cell");
    if (!cellText) return lineError(error, line, at + "cell=X,Y is missing");
    int64_t cx, cy;
    if (!parsePair(cellText->value, ',', 0, kGridWidth - 1, 0, kGridHeight - 1, cx, cy))
        return badValue(*cellText, "X,Y with X 0-63 and Y 0-35");

    ObjectRecord& r = parsed.level.objects[index];
    int k = static_cast<int>(kind), i = static_cast<int>(index);
    // With draw, the object gets the random start values of a newly placed one. Export's read-back
    // passes false, so its check is repeatable.
    if (draw)
        makeDefaultObject(r, k, static_cast<int>(variant), static_cast<int>(cx), static_cast<int>(cy), i);
    else
        makeFixedDefaultObject(r, k, static_cast<int>(variant), static_cast<int>(cx), static_cast<int>(cy), i);

    for (const NamedValue& nv : values) {
        // These four names have already been used to build the record; linkCount is applied after
        // the loop.
        if (nv.name == "kind" || nv.name == "variant" || nv.name == "cell" || nv.name == "linkCount") continue;
        int64_t a, b;
        if (nv.name == "size") {
            if (!parsePair(nv.value, 'x', 0, kFieldWidth, 0, kFieldHeight, a, b))
                return badValue(nv, "WxH in pixels, W 0-1920 and H 0-1080");
            r.width = static_cast<int32_t>(a);
            r.height = static_cast<int32_t>(b);
        } else if (nv.name == "start") {
            if (!parsePair(nv.value, ',', 0, kGridWidth - 1, 0, kGridHeight - 1, a, b))
                return badValue(nv, "X,Y with X 0-63 and Y 0-35");
            r.startCellX = static_cast<int32_t>(a);
            r.startCellY = static_cast<int32_t>(b);
        } else if (nv.name == "list") {
            std::vector<int64_t> list;
            if (k != kListKind) return lineError(error, line, at + "list is only for kind 712");
            if (!parseList(nv.value, kObjectCount - 1, kListEntries, list))
                return badValue(nv, "up to five object indices 0-255, comma-separated");
            for (int j = 0; j < kListEntries; ++j) r.anim[j] = j < static_cast<int>(list.size()) ? static_cast<int32_t>(list[j]) : 0;
        } else if (nv.name == "code" || nv.name == "used") {
            if (k != kCodeKind) return lineError(error, line, at + std::string(nv.name) + " is only for kind 34");
            // links= would overwrite the code bytes, so it is refused in either word order, not
            // only when it comes after code= or used=.
            if (find("links")) return lineError(error, line, at + "links cannot be given together with code or used");
            bool used = nv.name == "used";
            if (nv.value.size() != kCodeDigits) return badValue(nv, "nine characters");
            for (int j = 0; j < kCodeDigits; ++j) {
                char c = nv.value[j];
                if (c < '0' || c > (used ? '1' : '9')) return badValue(nv, used ? "nine characters 0 or 1" : "nine digits");
                r.links[(used ? kCodeUsedFirst : 0) + j] = static_cast<uint8_t>(c - '0');
            }
        } else if (nv.name == "links") {
            std::vector<int64_t> list;
            if (!parseList(nv.value, kObjectCount - 1, kLinkSlots, list))
                return badValue(nv, "up to 20 object indices 0-255, comma-separated, or none");
            // links= replaces every slot. Slots beyond the listed entries become 0 even when the
            // defaults held something there.
            std::memset(r.links, 0, kLinkSlots);
            for (size_t j = 0; j < list.size(); ++j) r.links[j] = static_cast<uint8_t>(list[j]);
        } else {
            // f cannot be null here. The name passed findField or isSyntaxName, and every syntax
            // name is handled in the branches above.
            const TextField* f = findField(nv.name);
            if (f->inList && k == kListKind)
                return lineError(error, line, at + "kind 712 keeps its list in " + std::string(nv.name) + "; use list=");
            int64_t lo = 0, hi = 0;
            fieldRange(f->type, lo, hi);
            if (!parseInt(nv.value, lo, hi, a))
                return badValue(nv, "a whole number " + std::to_string(lo) + " to " + std::to_string(hi));
            setFieldValue(r, *f, a);
        }
    }

    // The defaults are rebuilt for derivedLinkCount, which needs the default linkCount for
    // platforms and code drums.
    ObjectRecord d = r;
    makeFixedDefaultObject(d, k, static_cast<int>(variant), static_cast<int>(cx), static_cast<int>(cy), i);
    r.linkCount = derivedLinkCount(r, d);
    if (const NamedValue* n = find("linkCount")) {
        int64_t v;
        if (!parseInt(n->value, INT32_MIN, INT32_MAX, v)) return badValue(*n, "a whole number");
        r.linkCount = static_cast<int32_t>(v);
    }
    // The index is marked only once the whole line is accepted, so checkWholeLevel sees only
    // complete objects.
    parsed.objectLine[index] = line;
    return true;
}

// Cells become pixels at kCellSize per cell. "cell=3,33" gives (90, 990), the first start that
// clearLevelData uses.
bool parseCharacterLine(const std::vector<std::string_view>& w, int line, std::string& error) {
    int64_t n;
    if (w.size() < 2 || !parseInt(w[1], 1, kCharacterCount, n))
        return lineError(error, line, "character number must be 1, 2 or 3, found " + quoted(w.size() < 2 ? "" : w[1]));
    int c = static_cast<int>(n) - 1;
    if (parsed.characterLine[c])
        return lineError(error, line, "character " + std::to_string(n) + " is already placed on line " +
                                          std::to_string(parsed.characterLine[c]));
    // The duplicate check comes first, so a repeated character number is reported even when the
    // rest of the line is malformed.
    if (w.size() != 3) return lineError(error, line, "expected 'character N cell=X,Y' or 'character N absent'");
    if (w[2] == "absent") {
        parsed.characterXY[c * 2] = parsed.characterXY[c * 2 + 1] = kAbsentCoordinate;
    } else {
        int64_t x, y;
        // The character is two cells high, so its top cell is at most row 34.
        if (w[2].substr(0, 5) != "cell=" || !parsePair(w[2].substr(5), ',', 0, kGridWidth - 1, 0, kGridHeight - 2, x, y))
            return lineError(error, line, "bad character place " + quoted(w[2]) +
                                              " (expected cell=X,Y with X 0-63 and Y 0-34, or absent)");
        parsed.characterXY[c * 2] = static_cast<int32_t>(x * kCellSize);
        parsed.characterXY[c * 2 + 1] = static_cast<int32_t>(y * kCellSize);
    }
    parsed.characterLine[c] = line;
    return true;
}

// A block covers W x H cells from its top-left cell. For example, "block 2,3 size=4x2" covers
// columns 2-5 and rows 3-4, and "block 62,0 size=3x1" fails because 62 + 3 exceeds 64.
bool parseBlockLine(const std::vector<std::string_view>& w, int line, std::string& error) {
    int64_t x, y, bw, bh;
    if (w.size() != 3 || !parsePair(w[1], ',', 0, kGridWidth - 1, 0, kGridHeight - 1, x, y) ||
        w[2].substr(0, 5) != "size=" || !parsePair(w[2].substr(5), 'x', 1, kGridWidth, 1, kGridHeight, bw, bh))
        return lineError(error, line, "expected 'block X,Y size=WxH' with the cell X 0-63, Y 0-35 and W, H at least 1");
    if (x + bw > kGridWidth || y + bh > kGridHeight)
        return lineError(error, line, "texture block at " + std::to_string(x) + "," + std::to_string(y) + " size " +
                                          std::to_string(bw) + "x" + std::to_string(bh) + " reaches out of the grid");
    // Every covered cell is checked before any is marked, so a refused line leaves no marks
    // behind.
    for (int cx = static_cast<int>(x); cx < x + bw; ++cx)
        for (int cy = static_cast<int>(y); cy < y + bh; ++cy)
            if (int other = parsed.blockOwnerLine[cellIndex(cx, cy)])
                return lineError(error, line, "texture block at " + std::to_string(x) + "," + std::to_string(y) +
                                                  " overlaps the block of line " + std::to_string(other));
    for (int cx = static_cast<int>(x); cx < x + bw; ++cx)
        for (int cy = static_cast<int>(y); cy < y + bh; ++cy) parsed.blockOwnerLine[cellIndex(cx, cy)] = line;
    // Only the top-left cell stores the size; the other covered cells keep zero pairs.
    uint8_t* pair = parsed.level.textureBlocks[cellIndex(static_cast<int>(x), static_cast<int>(y))];
    pair[0] = static_cast<uint8_t>(bw);
    pair[1] = static_cast<uint8_t>(bh);
    return true;
}

// li is moved onto the last row, so the caller's loop continues after the grid. Rows are taken
// raw: there is no comment or blank skipping and no trimming apart from a trailing \r. Each row
// must be exactly 64 characters long.
bool parseGrid(const std::vector<std::string_view>& lines, size_t& li, std::string& error) {
    int gridLine = static_cast<int>(li) + 1;
    if (parsed.gridLine)
        return lineError(error, gridLine, "a second grid block (the first is on line " + std::to_string(parsed.gridLine) + ")");
    parsed.gridLine = gridLine;
    for (int y = 0; y < kGridHeight; ++y) {
        ++li;
        int line = static_cast<int>(li) + 1;
        if (li >= lines.size())
            return lineError(error, line, "the grid ends after " + std::to_string(y) + " of its 36 rows");
        std::string_view row = lines[li];
        if (row.size() != static_cast<size_t>(kGridWidth))
            return lineError(error, line, "grid row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                              " characters, expected 64");
        for (int x = 0; x < kGridWidth; ++x) {
            int v = cellValueOfChar(row[x]);
            if (v < 0)
                return lineError(error, line, "unknown cell character " + quoted(row.substr(x, 1)) + " in column " +
                                                  std::to_string(x + 1) + " (expected one of . # 2 3 = 5 H 7)");
            parsed.level.cellKind[cellIndex(x, y)] = static_cast<uint8_t>(v);
        }
    }
    return true;
}

// Checks that need the whole text: references, unique kinds, characters.
bool checkWholeLevel(std::string& error) {
    // No line can be named here, so the message carries no line prefix.
    if (!parsed.gridLine) {
        error = "the text has no grid block";
        return false;
    }
    for (int i = 1; i < kObjectCount; ++i) {
        if (!parsed.objectLine[i]) continue;
        const ObjectRecord& r = parsed.level.objects[i];
        const std::string at = "object " + std::to_string(i) + ": ";
        // A code drum's link bytes hold digits, not object indices, so they are not checked as
        // references.
        if (r.kind != kCodeKind) {
            for (int s = 0; s < kLinkSlots; ++s)
                if (r.links[s] && !parsed.objectLine[r.links[s]])
                    return lineError(error, parsed.objectLine[i], at + "links to object " + std::to_string(r.links[s]) +
                                                                      ", which does not exist");
        }
        if (r.kind == kLogicGateKind) {
            // The field name is rebuilt from the parameter index as 12 plus four per word, the
            // same scheme as the p names in kFields.
            for (int p : {kParamRefA, kParamRefB}) {
                int32_t ref = r.param[p];
                // Zero or negative means no reference. A positive reference must name an object
                // given in the text.
                if (ref > 0 && (ref >= kObjectCount || !parsed.objectLine[ref]))
                    return lineError(error, parsed.objectLine[i], at + "p" + std::to_string(12 + 4 * p) +
                                                                      " refers to object " + std::to_string(ref) +
                                                                      ", which does not exist");
            }
        }
        // A unique kind repeated later is reported at the later object, naming the earliest one.
        if (kindInfo(r.kind).unique) {
            for (int j = 1; j < i; ++j)
                if (parsed.objectLine[j] && parsed.level.objects[j].kind == r.kind)
                    return lineError(error, parsed.objectLine[i], at + "kind " + std::to_string(r.kind) +
                                                                      " may occur only once (also object " +
                                                                      std::to_string(j) + ")");
        }
    }
    // Characters default to absent, so at least one character line must give a cell.
    for (int c = 0; c < kCharacterCount; ++c)
        if (parsed.characterXY[c * 2] < kAbsentCoordinate) return true;
    error = "no character is present: at least one character line needs a cell";
    return false;
}

// Parses text into `parsed`; with draw, random start frames and fresh
// integrity words come from the program's generator.
bool parseLevelText(const std::string& text, bool draw, std::string& error) {
    // parsed is a single static, so every parse first clears what the previous parse left.
    std::memset(parsed.level.cellKind, 0, sizeof parsed.level.cellKind);
    std::memset(parsed.level.objects, 0, sizeof parsed.level.objects);
    std::memset(parsed.level.textureBlocks, 0, sizeof parsed.level.textureBlocks);
    std::memset(parsed.objectLine, 0, sizeof parsed.objectLine);
    std::memset(parsed.characterLine, 0, sizeof parsed.characterLine);
    std::memset(parsed.blockOwnerLine, 0, sizeof parsed.blockOwnerLine);
    parsed.ladderLayer = 0;
    parsed.gridLine = parsed.laddersLine = 0;
    for (int c = 0; c < kCharacterCount; ++c)
        parsed.characterXY[c * 2] = parsed.characterXY[c * 2 + 1] = kAbsentCoordinate;

    std::vector<std::string_view> lines = splitLines(text);
    // Blank and comment lines may come before the header, but the first other line must be the
    // header.
    bool headerSeen = false;
    for (size_t li = 0; li < lines.size(); ++li) {
        int line = static_cast<int>(li) + 1;
        if (isBlankOrComment(lines[li])) continue;
        std::vector<std::string_view> w = splitWords(lines[li]);
        if (!headerSeen) {
            std::string_view header(kLevelTextHeader);
            // The header constant is split at its first space into a name and a version.
            std::string_view name = header.substr(0, header.find(' ')), version = header.substr(header.find(' ') + 1);
            // The right name with another version gets its own message, telling the user which
            // version this program reads.
            if (w.size() == 2 && w[0] == name && w[1] != version)
                return lineError(error, line, "format version " + quoted(w[1]) + " is not known (this program reads " +
                                                  std::string(version) + ")");
            if (w.size() != 2 || w[0] != name)
                return lineError(error, line, std::string("expected the header \"") + kLevelTextHeader + "\", found " +
                                                  quoted(lines[li]));
            headerSeen = true;
            continue;
        }
        bool ok = true;
        // w is never empty here, because blank and comment lines were skipped above.
        if (w[0] == "grid") {
            if (w.size() != 1) return lineError(error, line, "nothing may follow 'grid' on its line");
            // parseGrid consumes its 36 rows by moving li forward.
            ok = parseGrid(lines, li, error);
        } else if (w[0] == "object") {
            ok = parseObjectLine(w, line, draw, error);
        } else if (w[0] == "character") {
            ok = parseCharacterLine(w, line, error);
        } else if (w[0] == "block") {
            ok = parseBlockLine(w, line, error);
        } else if (w[0] == "ladders") {
            int64_t v;
            if (parsed.laddersLine)
                return lineError(error, line, "the ladder layer is already given on line " + std::to_string(parsed.laddersLine));
            if (w.size() != 2 || w[1].substr(0, 6) != "layer=" || !parseInt(w[1].substr(6), 0, kMaxLadderLayer, v))
                return lineError(error, line, "expected 'ladders layer=N' with N 0, 1 or 2");
            parsed.ladderLayer = static_cast<uint8_t>(v);
            parsed.laddersLine = line;
        } else {
            return lineError(error, line, "unknown line " + quoted(w[0]) +
                                              " (expected grid, object, character, block or ladders)");
        }
        if (!ok) return false;
    }
    if (!headerSeen) {
        error = std::string("the text is empty: expected the header \"") + kLevelTextHeader + "\"";
        return false;
    }
    if (!checkWholeLevel(error)) return false;

    // Every record, empty ones included, gets fresh integrity words tied to the active project's
    // key.
    if (draw) {
        for (ObjectRecord& r : parsed.level.objects) freshIntegrityWords(g.project.projectKey, r.checkA, r.checkB);
    }
    return true;
}

}  // namespace

// g.level supplies the cells, objects, blocks and characters. level only selects the entry in the
// ladder-layer table. The text is read back at the end before it is handed out.
bool exportLevelText(int level, std::string& out, std::string& error) {
    if (level < 0 || level >= kLevelCount) {
        error = "level number out of range";
        return false;
    }
    const LevelData& L = g.level;
    out.clear();
    out += kLevelTextHeader;
    out += '\n';
    out += "ladders layer=";
    appendInt(out, g.tables.ladderLayer[level]);
    out += '\n';
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& ch = L.characters[c];
        out += "character ";
        appendInt(out, c + 1);
        if (ch.x >= kAbsentCoordinate) {
            out += " absent\n";
            continue;
        }
        // The text stores characters as cells, so a pixel position off the cell grid cannot be
        // written.
        if (ch.x < 0 || ch.y < 0 || ch.x % kCellSize || ch.y % kCellSize) {
            error = "character " + std::to_string(c + 1) + " does not stand on a whole cell (" + std::to_string(ch.x) +
                    ", " + std::to_string(ch.y) + ")";
            return false;
        }
        appendPair(out, "cell", ch.x / kCellSize, ',', ch.y / kCellSize);
        out += '\n';
    }
    out += "grid\n";
    for (int y = 0; y < kGridHeight; ++y) {
        for (int x = 0; x < kGridWidth; ++x) {
            uint8_t v = L.cellKind[cellIndex(x, y)];
            if (v >= kCellValueCount) {
                error = "cell " + std::to_string(x) + "," + std::to_string(y) + " holds the unknown value " + std::to_string(v);
                return false;
            }
            out += kCellChars[v];
        }
        out += '\n';
    }
    // Blocks are written column by column, because x is the outer loop.
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y) {
            const uint8_t* pair = L.textureBlocks[cellIndex(x, y)];
            // A cell with both size bytes zero starts no block.
            if (pair[0] + pair[1] == 0) continue;
            out += "block ";
            appendInt(out, x);
            out += ',';
            appendInt(out, y);
            out += " size=";
            appendInt(out, pair[0]);
            out += 'x';
            appendInt(out, pair[1]);
            out += '\n';
        }
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = L.objects[i];
        if (r.kind == 0) continue;
        if (!isObjectKind(r.kind)) {
            error = "object " + std::to_string(i) + " has the unknown kind " + std::to_string(r.kind);
            return false;
        }
        // The text stores only the cell, so x and y must equal the cell times kCellSize.
        if (r.x != r.cellX * kCellSize || r.y != r.cellY * kCellSize) {
            error = "object " + std::to_string(i) + " does not stand on its cell (x " + std::to_string(r.x) + ", y " +
                    std::to_string(r.y) + ", cell " + std::to_string(r.cellX) + "," + std::to_string(r.cellY) + ")";
            return false;
        }
        writeObjectLine(out, i, r);
    }
    // Whatever else the text cannot carry shows when it is read back.
    std::string why;
    // The read-back uses no random draws and writes only parsed, so g.level is untouched. It
    // refuses dangling links, repeated unique kinds and levels with no character present.
    if (!parseLevelText(out, false, why)) {
        error = "the level cannot be written as text: " + why;
        out.clear();
        return false;
    }
    return true;
}

// g.level changes only after the whole text has been accepted. The ladder entry is changed in
// memory only; no file is written here.
bool importLevelText(const std::string& text, int level, std::string& error) {
    if (level < 0 || level >= kLevelCount) {
        error = "level number out of range";
        return false;
    }
    if (!parseLevelText(text, true, error)) return false;
    std::memcpy(g.level.cellKind, parsed.level.cellKind, sizeof g.level.cellKind);
    std::memcpy(g.level.objects, parsed.level.objects, sizeof g.level.objects);
    std::memcpy(g.level.textureBlocks, parsed.level.textureBlocks, sizeof g.level.textureBlocks);
    // Record 0 is not written by the text, so it gets its reserved values again after the copy.
    giveReservedValues();
    // Characters pass through loadCharacterPositions, which also chooses the current character.
    loadCharacterPositions(parsed.characterXY);
    g.tables.ladderLayer[level] = parsed.ladderLayer;
    return true;
}

// The level is loaded from the project's files into g.level first, replacing whatever level was in
// memory.
bool exportLevelFromProject(int level, std::string& out, std::string& error) {
    if (level < 0 || level >= kLevelCount) {
        error = "level number out of range";
        return false;
    }
    loadLadderLayers();
    loadLevel(level);
    loadTextureBlocks(level);
    return exportLevelText(level, out, error);
}

bool importLevelIntoProject(int level, const std::string& text, std::string& error) {
    // The ladder layer table is written whole, so the other levels' entries
    // must be current before this level's entry changes.
    loadLadderLayers();
    // A refused text fails before any change to g.level or the ladder table.
    if (!importLevelText(text, level, error)) return false;
    // The level's records and its ladder layer change together or not at all.
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    stageLevel(w, level);
    stageLadderLayers(w);
    // If the commit fails, g.level and the ladder table in memory already hold the imported level,
    // while the project files keep the old one.
    if (!commitProjectWrite(w)) {
        error = "the level files of the project could not be written";
        return false;
    }
    return true;
}
