// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled gettext catalogue (.mo), read by the game itself: a catalogue is data like the rules files,
// so it is read through the game's own file reader within a size bound and checked whole (its byte
// order, counts, offsets, lengths, terminating NULs, UTF-8 and plural rule) before any text of it is
// shown. One that fails is refused whole. The reader needs nothing of the platform's C library beyond
// reading a file, so that every build looks texts up alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kesh {

// Bounds: far beyond the game's own catalogues, within what a screen can show and the renderer can take.
inline constexpr std::size_t kCatalogueBytesMax = 4u << 20;
inline constexpr std::uint32_t kCatalogueTextsMax = 1u << 16;
inline constexpr std::size_t kCatalogueTextMax = 8192;  // one translation or source, in bytes
inline constexpr std::uint32_t kPluralFormsMax = 16;

// A plural rule (the C-like expression of the catalogue's Plural-Forms) in a form that is evaluated
// without undefined behaviour: unsigned arithmetic that wraps, a division or remainder by zero gives 0,
// and its size is bounded, so that its evaluation is too.
class plural_rule {
  public:
    // Nothing, with *why, for an expression that does not parse or is too large.
    static std::unique_ptr<plural_rule> parse(std::string_view expression, std::string* why);
    std::uint64_t evaluate(std::uint64_t n) const;

    struct node {
        char op;  // 'n', '#' (a number), 'N' (not), '?', or a binary operator's first character
        char op2;
        std::uint64_t value;
        int a, b, c;  // operands, -1 when unused
    };

  private:
    std::uint64_t evaluate(int at, std::uint64_t n) const;
    std::vector<node> nodes_;
    int root_ = -1;
};

class catalogue {
  public:
    catalogue(const catalogue&) = delete;
    catalogue& operator=(const catalogue&) = delete;

    // Checks the bytes of a .mo file; nothing, with *why, when any part of them fails.
    static std::unique_ptr<const catalogue> parse(std::string bytes, std::string* why);

    // The translation of a source text (context, EOT, text for one under a context); null when the
    // catalogue lacks it. Texts live as long as the catalogue.
    const char* find(std::string_view source) const;
    // The form for the count n of a text with plural forms (looked up by its singular source).
    const char* find_plural(std::string_view source, std::uint64_t n) const;

    std::size_t size() const { return texts_.size(); }
    const std::string& bytes() const { return bytes_; }

  private:
    catalogue() = default;
    std::string bytes_;  // the file, which every text points into
    std::unordered_map<std::string_view, std::vector<const char*>> texts_;
    std::uint32_t nplurals_ = 2;
    std::unique_ptr<plural_rule> plural_;
};

// Reads the catalogue at path through the game's checked reader (only a regular file, within
// kCatalogueBytesMax) and checks it; nothing, with *why, when it cannot be read or fails.
std::unique_ptr<const catalogue> read_catalogue(const std::string& path, std::string* why);

}  // namespace kesh
