// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1250 texts. Every text of the game is kept as Windows-1250 bytes; the sources are UTF-8, so
// Czech literals are written readably and converted at compile time with the _cz suffix:
//     const char* t = "Nová hra"_cz;   // bytes 4E 6F 76 E1 20 68 72 61
// A literal holding a character the game cannot show (outside ASCII and the 30 Czech letters) does not
// compile.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace kesh {

namespace cp1250_detail {

// The 30 Czech letters: Unicode code point and Windows-1250 byte.
struct Letter {
    char32_t code;
    unsigned char byte;
};

inline constexpr Letter kLetters[] = {
    {U'Š', 0x8A}, {U'Ť', 0x8D}, {U'Ž', 0x8E}, {U'š', 0x9A}, {U'ť', 0x9D}, {U'ž', 0x9E},
    {U'Á', 0xC1}, {U'Č', 0xC8}, {U'É', 0xC9}, {U'Ě', 0xCC}, {U'Í', 0xCD}, {U'Ď', 0xCF},
    {U'Ň', 0xD2}, {U'Ó', 0xD3}, {U'Ř', 0xD8}, {U'Ů', 0xD9}, {U'Ú', 0xDA}, {U'Ý', 0xDD},
    {U'á', 0xE1}, {U'č', 0xE8}, {U'é', 0xE9}, {U'ě', 0xEC}, {U'í', 0xED}, {U'ď', 0xEF},
    {U'ň', 0xF2}, {U'ó', 0xF3}, {U'ř', 0xF8}, {U'ů', 0xF9}, {U'ú', 0xFA}, {U'ý', 0xFD},
};
static_assert(std::size(kLetters) == 30);

template <std::size_t N>
struct FixedUtf8 {
    char data[N]{};
    consteval FixedUtf8(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            data[i] = s[i];
    }
};

template <std::size_t N>
struct Converted {
    char data[N]{};
    std::size_t length = 0;
};

// Never defined: calling it in a constant expression makes the compilation fail with its name.
void character_not_in_windows_1250_czech_set();
void malformed_utf8_literal();

template <std::size_t N>
consteval Converted<N> convert(const FixedUtf8<N>& in) {
    Converted<N> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        auto b = static_cast<unsigned char>(in.data[i]);
        if (b < 0x80) {
            out.data[o++] = static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t len = 0;
        if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else {
            malformed_utf8_literal();
        }
        if (i + len > N - 1) malformed_utf8_literal();
        for (std::size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(in.data[i + k]);
            if ((c & 0xC0) != 0x80) malformed_utf8_literal();
            cp = (cp << 6) | (c & 0x3F);
        }
        bool found = false;
        for (const auto& l : kLetters) {
            if (l.code == cp) {
                out.data[o++] = static_cast<char>(l.byte);
                found = true;
            }
        }
        if (!found) character_not_in_windows_1250_czech_set();
        i += len;
    }
    out.data[o] = '\0';
    out.length = o;
    return out;
}

template <FixedUtf8 S>
inline constexpr Converted<sizeof(S.data)> kConverted = convert(S);

}  // namespace cp1250_detail

// "text"_cz: a pointer to the static Windows-1250 form of a UTF-8 literal.
template <cp1250_detail::FixedUtf8 S>
consteval const char* operator""_cz() {
    return cp1250_detail::kConverted<S>.data;
}

// Windows-1250 to UTF-8 for rendering: the 30 Czech letters become their UTF-8 forms; every other byte is
// copied as it stands (ASCII stays ASCII, other bytes above 127 pass through unchanged).
std::string to_utf8(std::string_view cp1250);

// The reverse of the above for the 30 letters; other characters are copied byte by byte. Used by tools and
// tests that read UTF-8 sources.
std::string from_utf8(std::string_view utf8);

}  // namespace kesh
