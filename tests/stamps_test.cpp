// Integrity stamps: tables, round trips, token arithmetic, number parsing.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "common/random.h"
#include "common/stamps.h"

TEST(Stamps, TablesHoldDistinctTokensAcrossAllTables) {
    std::set<std::string> all;
    for (int t = 0; t < kStampTableCount; ++t) {
        // Each table is 768 characters, which is 256 three-character tokens.
        ASSERT_EQ(std::strlen(kStampTables[t]), 768u);
        for (int i = 0; i < 256; ++i) {
            std::string tok(kStampTables[t] + 3 * i, 3);
            for (char c : tok) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << tok;
            // Checks for duplicates across all tables combined, not only within one table.
            EXPECT_TRUE(all.insert(tok).second) << "token " << tok << " appears twice";
        }
    }
    // 1280 distinct tokens at 256 per table means five tables, none sharing a token.
    EXPECT_EQ(all.size(), 1280u);
}

// Every table and every start token: encode by hand and decode back.
TEST(Stamps, RoundTripOverEveryTableAndStartToken) {
    const char field[kStampFieldSize + 1] = "0000000042";
    for (int t = 0; t < kStampTableCount; ++t) {
        for (int s0 = 0; s0 < 256; ++s0) {
            char stamp[kStampSize];
            int s = s0;
            // The first token only names the start index; each following token's index is the
            // previous index plus the character's code, modulo 256.
            std::memcpy(stamp, kStampTables[t] + 3 * s, 3);
            for (int i = 0; i < kStampFieldSize; ++i) {
                s = (s + field[i]) & 255;
                std::memcpy(stamp + 3 * (i + 1), kStampTables[t] + 3 * s, 3);
            }
            char out[kStampFieldSize];
            ASSERT_TRUE(decodeStamp(stamp, out));
            ASSERT_EQ(std::string(out, 10), "0000000042") << "table " << t << " start " << s0;
        }
    }
}

TEST(Stamps, EncodeDrawsDifferentStampsThatDecodeAlike) {
    seedRandom(7);
    char a[kStampSize], b[kStampSize], fa[kStampFieldSize], fb[kStampFieldSize];
    encodeTextStamp("LAB", a);
    encodeTextStamp("LAB", b);
    // Two encodings of the same text differ because each draws its start token at random; 33
    // characters is the start token plus ten field tokens.
    EXPECT_NE(std::string(a, 33), std::string(b, 33));
    ASSERT_TRUE(decodeStamp(a, fa));
    ASSERT_TRUE(decodeStamp(b, fb));
    // Text shorter than the field is padded with spaces to ten characters.
    EXPECT_EQ(std::string(fa, 10), "LAB       ");
    EXPECT_EQ(std::string(fb, 10), "LAB       ");
}

TEST(Stamps, DigitZeroFromToken250WrapsToToken42) {
    char stamp[kStampSize];
    std::memcpy(stamp, kStampTables[2] + 3 * 250, 3);
    std::memcpy(stamp + 3, kStampTables[2] + 3 * 42, 3);
    EXPECT_EQ(findToken(2, stamp, 0), 250);
    EXPECT_EQ(findToken(2, stamp, 3), 42);
    // The token at offset 3 belongs to table 2 only, so looking it up in table 1 gives
    // kTokenMissing.
    EXPECT_EQ(findToken(1, stamp, 3), kTokenMissing);
    // Encoding "0..." from start 250 must write token 42 second.
    int s = 250 + '0';
    // 250 plus the code of '0' (48) is 298, and 298 minus 256 gives 42.
    if (s > 255) s -= 256;
    EXPECT_EQ(s, 42);
}

TEST(Stamps, FirstTokenInNoTableFailsToDecode) {
    char stamp[kStampSize];
    // '!' is not alphanumeric, so no table holds this first token.
    std::memset(stamp, '!', sizeof stamp);
    char field[kStampFieldSize];
    EXPECT_FALSE(decodeStamp(stamp, field));
    uint32_t v = 123;
    EXPECT_FALSE(decodeNumberStamp(stamp, v));
}

TEST(Stamps, DamagedLaterTokenChangesTheValue) {
    seedRandom(3);
    char stamp[kStampSize];
    encodeNumberStamp(4242, stamp);
    // Byte 20 lies in token 6 (20 / 3), one of the field tokens after the start token.
    stamp[20] = '!';
    uint32_t v = 0;
    // The return value is ignored; only the decoded number is checked.
    decodeNumberStamp(stamp, v);
    EXPECT_NE(v, 4242u);
}

TEST(Stamps, ParseAndFormatLimits) {
    struct Case {
        const char* field;
        uint32_t value;
    } cases[] = {
        {"0000001000", 1000u},
        {"4294967295", 4294967295u},
        {"0000000000", 0u},
        {"4294967296", 0u},  // wraps in 32 bits
    };
    // Parsing works in 32 bits, so 4294967296 (one past the maximum) wraps to 0.
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.field), c.value) << c.field;
    char field[kStampFieldSize];
    formatNumber(4294967295u, field);
    EXPECT_EQ(std::string(field, 10), "4294967295");
    formatNumber(7, field);
    // Formatting pads with leading zeros to the full ten characters.
    EXPECT_EQ(std::string(field, 10), "0000000007");
}
