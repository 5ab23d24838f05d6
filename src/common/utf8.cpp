// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/utf8.h"

namespace kesh {

// Decodes one character by taking the length and top bits from the lead byte and six bits from
// each continuation byte; every refusal returns the default character, whose length is 1.
utf8_char decode_utf8(std::string_view text, std::size_t at) {
    utf8_char c;
    if (at >= text.size()) return c;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) return {b, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // below it the form is overlong
    // Starts at C2 because C0 and C1 could only lead overlong forms.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, code = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, code = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, code = b & 0x07, least = 0x10000;
    } else {
        return c;  // a continuation byte, or a lead byte no valid sequence has
    }
    // Cannot wrap, since at is below the size here.
    if (text.size() - at < length) return c;
    for (std::size_t k = 1; k < length; ++k) {
        const auto n = static_cast<unsigned char>(text[at + k]);
        if ((n & 0xC0) != 0x80) return c;
        // For E2 82 AC the code goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (n & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return c;
    return {code, length, true};
}

bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8_char c = decode_utf8(text, i);
        if (!c.valid) return false;
        // At least 1, so the loop always advances.
        i += c.length;
    }
    return true;
}

}  // namespace kesh
