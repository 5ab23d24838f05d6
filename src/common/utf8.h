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

}  // namespace kesh
