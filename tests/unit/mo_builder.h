// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled catalogues (.mo) made by the tests, good and hostile: the texts, then the whole file's bytes
// for the test to damage where it means to.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kesh::test {

inline const std::string kMoHeader =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

struct mo_text {
    std::string source;       // singular, NUL, plural for a text with plural forms
    std::string translation;  // its forms joined by NULs
};

// A catalogue of the header and the texts, in the given byte order; the tables as msgfmt lays them:
// the header of 28 bytes, the sources' table, the translations' table, then the strings, each with its
// NUL.
inline std::string mo_file(std::vector<mo_text> texts, const std::string& header = kMoHeader,
                           bool big_endian = false) {
    texts.insert(texts.begin(), mo_text{"", header});
    auto word = [&](std::string& out, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            const int shift = big_endian ? 8 * (3 - k) : 8 * k;
            out.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    };
    const auto n = static_cast<std::uint32_t>(texts.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::string head, tables, strings;
    std::uint32_t at = translations + 8 * n;
    std::string sources_table, translations_table;
    for (const mo_text& t : texts) {
        word(sources_table, static_cast<std::uint32_t>(t.source.size()));
        word(sources_table, at + static_cast<std::uint32_t>(strings.size()));
        strings += t.source;
        strings.push_back('\0');
    }
    for (const mo_text& t : texts) {
        word(translations_table, static_cast<std::uint32_t>(t.translation.size()));
        word(translations_table, at + static_cast<std::uint32_t>(strings.size()));
        strings += t.translation;
        strings.push_back('\0');
    }
    word(head, 0x950412de);
    word(head, 0);
    word(head, n);
    word(head, originals);
    word(head, translations);
    word(head, 0);
    word(head, at);
    return head + sources_table + translations_table + strings;
}

// Puts a 32-bit word (little-endian) into a file made above, at the byte offset.
inline std::string with_word(std::string file, std::size_t offset, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        file[offset + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return file;
}

}  // namespace kesh::test
