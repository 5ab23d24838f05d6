// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/hall_of_fame.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "common/files.h"
#include "common/language.h"
#include "common/numbers.h"
#include "realm/realm.h"
#include "realm/rules.h"

namespace kesh {

namespace {

// "player (realm)" at its longest.
constexpr std::size_t kHallNameMax = 2 * kNameMax + 3;

// Bounds of the file, far beyond what victories write (four short lines each), so that a huge file is
// never read whole.
constexpr std::size_t kHallLineMax = 4096;
constexpr std::size_t kHallLinesMax = 1 << 18;

hall_of_fame_map g_hall;
// Records actually in the file; the next record's check position. It trails the map when a write
// failed.
std::int64_t g_file_records = 0;

// Decimal with a sign, as far as it goes; out of range saturates, no digits give 0.
std::int64_t parse_integer(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;
    std::int64_t v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc::result_out_of_range) {
        return *first == '-' ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
    }
    return r.ec == std::errc() ? v : 0;
}

}  // namespace

hall_of_fame_map& hall_of_fame() {
    return g_hall;
}

void reset_hall_of_fame() {
    g_hall.clear();
    g_file_records = 0;
}

std::string hall_of_fame_path() {
    return data_path("gamedata", "Hall_of_Fame.hof");
}

std::string hall_of_fame_key(std::int32_t difficulty, std::int64_t turns) {
    std::string key = std::to_string(7 - static_cast<std::int64_t>(difficulty));
    std::string digits = std::to_string(turns);
    while (digits.size() < 16)
        digits.insert(digits.begin(), '0');
    return key + digits;
}

int read_hall_of_fame() {
    const std::string path = hall_of_fame_path();
    std::string why;
    if (read_hall_of_fame_from(path, &why) == 0) return 0;
    std::cerr << path << ": " << why << '\n';
    return -1;
}

int read_hall_of_fame_from(const std::string& path, std::string* why) {
    const auto file = read_lines(path, kHallLineMax, kHallLinesMax);
    if (!file) return 0;  // no victories yet; the first one creates the file
    if (!file->refused.empty() || file->too_long || file->more) {
        if (why)
            *why = !file->refused.empty() ? file->refused
                   : file->too_long       ? TE("a line is too long")
                                          : TE("too many lines");
        return -1;
    }
    const std::vector<std::string>& lines = file->lines;
    std::size_t i = 0;
    std::int64_t n = 0;
    for (;;) {
        while (i < lines.size() && lines[i].empty())
            ++i;
        if (i >= lines.size()) break;
        const std::string& key = lines[i];
        // A truncated last record has no name or no check line and fails like a wrong check number.
        const bool complete = i + 2 < lines.size();
        // The game writes two names and " ( )"; a longer name line is a hand edit, of which only that much
        // is kept (it is not covered by the check, and a huge one would stall every redraw).
        const std::string name = i + 1 < lines.size() ? lines[i + 1].substr(0, kHallNameMax) : std::string();
        const std::int64_t check = complete ? trunc_i64(std::strtod(lines[i + 2].c_str(), nullptr)) : 0;
        if (!complete || line_check(parse_integer(key), n) != check) {
            if (why)
                *why = TE("line ") + std::to_string(i + 1) + TE(": record ") + std::to_string(n) +
                       (complete ? TE(" fails its check")
                                 : TE(" is cut short (a key, a name and a check line each)"));
            g_file_records = n;
            return -1;
        }
        g_hall.emplace(key, name);
        ++n;
        i += 3;
    }
    g_file_records = n;
    return 0;
}

void add_hall_of_fame_entry(std::int32_t difficulty, std::int64_t turns, const std::string& name) {
    const std::string key = hall_of_fame_key(difficulty, turns);
    g_hall.emplace(key, name);
    std::string record = "\n" + key + "\n" + name + "\n" +
                         std::to_string(line_check(parse_integer(key), g_file_records)) + "\n";
    if (append_file(hall_of_fame_path(), record)) ++g_file_records;
}

std::vector<hall_of_fame_row> list_hall_of_fame() {
    std::vector<hall_of_fame_row> rows;
    for (const auto& [key, name] : g_hall) {
        std::int32_t difficulty = -1;
        if (!key.empty() && key[0] >= '0' && key[0] <= '9') difficulty = 7 - (key[0] - '0');
        rows.push_back(hall_of_fame_row{difficulty, key.empty() ? std::string() : key.substr(1), name});
    }
    return rows;
}

}  // namespace kesh
