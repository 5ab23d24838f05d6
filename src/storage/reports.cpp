// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/reports.h"

#include <utility>
#include <vector>

#include "common/files.h"
#include "realm/realm.h"

namespace kesh {

namespace {

// Writes and reads back the two reports of a turn, falling back on copies in memory when a file
// cannot be written. News goes out as marked records through add_news, and the caller hands over
// unwritten ones with keep_turn_news; write_home_report keeps its flags itself. turn_news_records
// and turn_home ask memory first, so a kept copy hides the file until it is cleared.
constexpr std::string_view kMarker = "ACTION";

std::string report_path(std::string_view extension) {
    std::string name = realm().player_name.get();
    name += '.';
    name += realm().realm_name.get();
    name += extension;
    return data_path("gamedata", name);
}

// What the last turn could not write, for its screens.
std::optional<std::vector<news_fields>> g_unwritten_news;
std::optional<home_report> g_unwritten_home;

std::string home_text(const home_report& flags) {
    std::string text;
    for (bool f : flags)
        text += f ? '1' : '0';
    return text;
}

}  // namespace

std::string news_path() {
    return report_path(".news");
}
std::string home_path() {
    return report_path(".home");
}

// The line end before the marker leaves an empty line between records, which read_news_records
// skips. Text "K" with a marker adds an empty line, then ACTION, then K.
void add_news(std::string& out, std::optional<std::string_view> text, bool marker) {
    if (marker) {
        out += '\n';
        out += kMarker;
        out += '\n';
    }
    if (text) out += *text;
    out += '\n';
}

bool append_news(std::string_view added) {
    return append_file(news_path(), added);
}

bool write_news(std::optional<std::string_view> text, bool marker, bool fresh) {
    std::string out;
    add_news(out, text, marker);
    // A report that cannot be written does not stop the turn: the caller keeps it for the screens.
    return fresh ? write_file_replace(news_path(), out) : append_news(out);
}

std::vector<news_fields> read_news_records() {
    std::vector<news_fields> records;
    const auto text = read_file(news_path(), nullptr, kNewsBytesMax);
    if (!text) return records;
    // Lines before the first marker are dropped, and so are fields past the 64th. A text line that
    // is exactly ACTION would start a new record.
    for (std::string& line : split_lines(*text)) {
        if (line == kMarker)
            records.emplace_back();
        else if (!records.empty() && !line.empty() && records.back().size() < kNewsRecordFields)
            records.back().push_back(std::move(line));
    }
    return records;
}

void write_home_report(const home_report& flags) {
    if (write_file_replace(home_path(), home_text(flags))) {
        // A copy kept by an earlier turn must go, or turn_home would show it instead of this file.
        g_unwritten_home.reset();
    } else {
        g_unwritten_home = flags;
    }
}

std::optional<std::string> home_flags(std::string_view line) {
    line = line.substr(0, line.find('\n'));
    // Left in place after four flags, the carriage return would be taken as the fifth.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written by a text-mode stream
    if (line.size() < 4) return std::nullopt;
    return std::string(line.substr(0, 5));
}

std::optional<std::string> read_home() {
    const auto text = read_head(home_path(), kHomeBytesRead);
    if (!text) return std::nullopt;
    return home_flags(*text);
}

std::vector<news_fields> turn_news_records() {
    // An empty kept list still counts as kept: the turn then shows no news rather than the older
    // file's.
    return g_unwritten_news ? *g_unwritten_news : read_news_records();
}

std::optional<std::string> turn_home() {
    return g_unwritten_home ? std::optional<std::string>(home_text(*g_unwritten_home)) : read_home();
}

void keep_turn_news(std::optional<std::vector<news_fields>> unwritten) {
    g_unwritten_news = std::move(unwritten);
}

const std::vector<news_fields>* unwritten_turn_news() {
    return g_unwritten_news ? &*g_unwritten_news : nullptr;
}

void reset_turn_reports() {
    g_unwritten_news.reset();
    g_unwritten_home.reset();
}

}  // namespace kesh
