// SPDX-License-Identifier: GPL-3.0-or-later
// The turn's news file and home report, gamedata/<player>.<realm>.news and .home.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

std::string news_path();
std::string home_path();

// Opens the news file (afresh when fresh is set), writes an "ACTION" marker line first when marker is set,
// then the text (or nothing) and a line end. False when the file could not be written.
bool write_news(std::optional<std::string_view> text, bool marker, bool fresh);
// Adds to `out` what write_news would write, so that many texts can go out in one append_news.
void add_news(std::string& out, std::optional<std::string_view> text, bool marker);
// Appends what add_news gathered in one write; false when not all of it reached the file.
bool append_news(std::string_view added);

// A record holds at most this many fields: the report key, the side, the success flag and the values.
inline constexpr int kNewsRecordFields = 64;
// One record read back: the fields it holds, in file order; a field beyond them counts as empty.
using news_fields = std::vector<std::string>;

// Every record of the news file, in file order, from one reading of the file; none when it is missing.
// A record's fields are the lines after its "ACTION" marker up to the next marker, empty lines skipped.
std::vector<news_fields> read_news_records();

// The five flags of a turn's home report, by position.
enum HomeFlag : int { HOME_WAGES = 0, HOME_DRAGONS, HOME_ARMY_FOOD, HOME_DEMONS, HOME_GROWTH };
inline constexpr int kHomeFlags = 5;
// Collected by the turn as its steps run, and written once.
using home_report = std::array<bool, kHomeFlags>;

// Replaces the home report with one character "1" or "0" per flag, and nothing else. When that fails,
// the flags are kept for the news screens instead.
void write_home_report(const home_report& flags);
// The report's first five characters (four when it holds only four), or nothing.
std::optional<std::string> read_home();
// What the home news screen takes from a home report's text: the first five characters of its first line
// (without a carriage return at its end), or nothing for fewer than four. The file checker agrees with it.
std::optional<std::string> home_flags(std::string_view text);
// The home report is read as far as its first line can matter, the news within their bound.
inline constexpr std::size_t kHomeBytesRead = 4096;

// What the turn just run reported, as its news screens show it: the files when the turn wrote them, else
// what the turn kept in memory, so that a turn whose files could not be written never shows an older
// turn's news as its own.
std::vector<news_fields> turn_news_records();
std::optional<std::string> turn_home();
// The news of a turn that could not write them to its file (all of its records), or nothing once a turn
// wrote them; null while the file holds the turn's news.
void keep_turn_news(std::optional<std::vector<news_fields>> unwritten);
const std::vector<news_fields>* unwritten_turn_news();
// Nothing kept (the program's start).
void reset_turn_reports();

}  // namespace kesh
