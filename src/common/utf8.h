// SPDX-License-Identifier: GPL-3.0-or-later
// The one UTF-8 decoder: what the renderer is given, what the line breaking measures and what a
// catalogue must hold all read their characters through it, so that they agree on every byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesh {

// One character of a UTF-8 text: its code point and how many bytes it takes. A sequence that is not
// well-formed UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, beyond
// U+10FFFF) is one byte long and not valid.
struct utf8_char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};
utf8_char decode_utf8(std::string_view text, std::size_t at);

// Whether the whole text is well-formed UTF-8.
bool valid_utf8(std::string_view text);

// The text as the renderer may be given it: each character that SDL_ttf cannot take as it stands
// becomes one '?': every invalid byte; U+0000, which ends its text; the C1 controls, which no font
// draws (a file's bytes that Windows-1250 leaves undefined read as them); U+FFFE and U+FFFF, which
// switch its byte order for the rest of the text; and anything beyond the basic plane, which it cannot
// draw.
std::string drawable_utf8(std::string_view text);

}  // namespace kesh
