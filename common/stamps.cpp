// Encoder and decoder of integrity stamps over the five fixed code tables.
#include "common/stamps.h"

#include <cstdio>
#include <cstring>

#include "common/random.h"

// Linear search over the table's 256 tokens that returns the first match; three characters are
// read from pos onward, so pos must leave them inside the stamp.
int findToken(int table, const char* stamp, int pos) {
    const char* codes = kStampTables[table];
    for (int i = 0; i < 256; ++i) {
        const char* t = codes + 3 * i;
        if (t[0] == stamp[pos] && t[1] == stamp[pos + 1] && t[2] == stamp[pos + 2]) return i;
    }
    return kTokenMissing;
}

// Token 0 is at a random start index s0, and token i+1 is at index (s0 + field[0] + ... +
// field[i]) mod 256, so each field byte is the step between two consecutive token indices.
// Example: s0 = 250 with field byte '0' (48) gives 298 & 255 = 42 for token 1.
void encodeStamp(const char field[kStampFieldSize], char stamp[kStampSize]) {
    int t = nextRandom() % kStampTableCount;
    int s = nextRandom() % 256;
    const char* codes = kStampTables[t];
    std::memcpy(stamp, codes + 3 * s, 3);
    for (int i = 0; i < kStampFieldSize; ++i) {
        s += static_cast<unsigned char>(field[i]);
        // Field bytes are 7-bit text, so one subtraction brings s back below 256.
        s &= 255;
        std::memcpy(stamp + 3 * (i + 1), codes + 3 * s, 3);
    }
}

bool decodeStamp(const char stamp[kStampSize], char field[kStampFieldSize]) {
    std::memset(field, 0, kStampFieldSize);
    int t = 0, p = kTokenMissing;
    for (; t < kStampTableCount; ++t) {
        p = findToken(t, stamp, 0);
        if (p != kTokenMissing) break;
    }
    if (p == kTokenMissing) return false;
    for (int k = 1; k <= kStampFieldSize; ++k) {
        int q = findToken(t, stamp, 3 * k);
        // A token missing from the table gives a character no digit field has,
        // so the parsed value cannot match what a check expects.
        if (q == kTokenMissing) {
            field[k - 1] = static_cast<char>(0x7f);
            continue;
        }
        // The index step mod 256 gives back the byte: with p = 250 and q = 42, d = -208 + 256 =
        // 48, which is '0'.
        int d = q - p;
        if (q < p) d += 256;
        field[k - 1] = static_cast<char>(d);
        // Each step is measured from the previous token, not from token 0.
        p = q;
    }
    return true;
}

void formatNumber(uint32_t value, char field[kStampFieldSize]) {
    char buf[16];
    // Precision 10 zero-pads to ten digits, so 42 gives "0000000042". A uint32_t has at most ten
    // digits, so the first ten bytes always hold the whole number.
    std::snprintf(buf, sizeof buf, "%.10lu", static_cast<unsigned long>(value));
    std::memcpy(field, buf, kStampFieldSize);
}

uint32_t parseNumber(const char field[kStampFieldSize]) {
    uint32_t v = 0;
    for (int i = 0; i < kStampFieldSize; ++i) v = v * 10u + static_cast<uint32_t>(field[i] - '0');
    return v;
}

void encodeNumberStamp(uint32_t value, char stamp[kStampSize]) {
    char field[kStampFieldSize];
    formatNumber(value, field);
    encodeStamp(field, stamp);
}

bool decodeNumberStamp(const char stamp[kStampSize], uint32_t& value) {
    char field[kStampFieldSize];
    if (!decodeStamp(stamp, field)) {
        // value is cleared so that a failed decode reads as 0.
        value = 0;
        return false;
    }
    value = parseNumber(field);
    return true;
}

void encodeTextStamp(const char* text, char stamp[kStampSize]) {
    char field[kStampFieldSize];
    std::memset(field, ' ', kStampFieldSize);
    size_t n = std::strlen(text);
    // Text longer than ten characters is cut to its first ten.
    std::memcpy(field, text, n < kStampFieldSize ? n : kStampFieldSize);
    encodeStamp(field, stamp);
}
