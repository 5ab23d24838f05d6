// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cp1250.h"

namespace kesh {

// Both directions search the same letter table, one turning a listed byte into two UTF-8 bytes and
// the other turning such a pair back into the byte.
std::string to_utf8(std::string_view text) {
    std::string out;
    // A letter grows from one byte to two at most, so this reservation always suffices.
    out.reserve(text.size() * 2);
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        bool mapped = false;
        for (const auto& l : cp1250_detail::kLetters) {
            if (l.byte == b) {
                // Every one of the 30 letters lies below U+0800: two bytes.
                out.push_back(static_cast<char>(0xC0 | (l.code >> 6)));
                // The code U+010D, for example, gives C4 (0xC0 | 4) and then 8D (0x80 | 0x0D).
                out.push_back(static_cast<char>(0x80 | (l.code & 0x3F)));
                mapped = true;
                break;
            }
        }
        if (!mapped) out.push_back(ch);
    }
    return out;
}

std::string from_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        // The length test keeps the read of text[i + 1] within the text when a lead byte comes
        // last.
        if ((b & 0xE0) == 0xC0 && i + 1 < text.size()) {
            char32_t cp = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            bool mapped = false;
            for (const auto& l : cp1250_detail::kLetters) {
                if (l.code == cp) {
                    out.push_back(static_cast<char>(l.byte));
                    mapped = true;
                    break;
                }
            }
            if (mapped) {
                // Steps over the pair's second byte; the loop's own increment passes the first.
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace kesh
