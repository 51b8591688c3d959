/*
 * Makes raw input bytes printable and bounded for messages, and decodes one UTF-8 character by
 * checking the lead byte's range, the length left, each continuation byte and the final value.
 */
#include "common/quoted.h"

std::string quotedInput(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string q = "'";
    size_t n = 0;
    for (unsigned char c : s) {
        // The count rises before the byte is shown, so 40 bytes print whole and a 41st byte is
        // replaced by "...".
        if (++n > 40) {
            q += "...";
            break;
        }
        if (c >= 32 && c < 127) {
            q += static_cast<char>(c);
        } else {
            q += "\\x";
            // High nibble, then low nibble, in lower case: a newline byte becomes \x0a and byte
            // 200 becomes \xc8.
            q += hex[c >> 4];
            q += hex[c & 15];
        }
    }
    return q + "'";
}

bool utf8CharacterAt(std::string_view s, size_t at, uint32_t& codePoint, size_t& length) {
    if (at >= s.size()) return false;
    const auto lead = static_cast<unsigned char>(s[at]);
    uint32_t cp;
    size_t n;
    if (lead < 0x80) {
        cp = lead, n = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        cp = lead & 0x1Fu, n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cp = lead & 0x0Fu, n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cp = lead & 0x07u, n = 4;
    } else {
        return false;
    }
    if (s.size() - at < n) return false;
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and numbers past Unicode are not characters.
    static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below 0x800, and is refused; ED A0 80 decodes to 0xD800, a surrogate.
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    length = n;
    return true;
}
