// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/hall_of_fame.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <utility>

#include "common/cp1250.h"
#include "common/files.h"
#include "common/language.h"
#include "common/numbers.h"
#include "realm/realm.h"
#include "realm/rules.h"

namespace kesh {

namespace {

// "player (realm)" at its longest.
constexpr std::size_t kHallNameMax = 2 * kNameMax + 3;

// Bounds of the file, far beyond what victories write (four short lines each, under 100 bytes), so that
// a huge file is never read whole.
constexpr std::size_t kHallLineMax = 4096;
constexpr std::size_t kHallLinesMax = 1 << 18;
constexpr std::size_t kHallBytesMax = 8u << 20;

using hall_record = std::pair<std::string, std::string>;  // key, display name

hall_of_fame_map g_hall;
// Victories that belong in the file and are not in it yet, in the order in which they were won: those
// of this run whose write failed, and those kept from a damaged file put aside at the start. Each write
// puts them after what the file holds then (another game in the same folder may have won meanwhile).
std::vector<hall_record> g_unwritten;
// The last write failed: the screen says so.
bool g_unsaved = false;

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
    g_unwritten.clear();
    g_unsaved = false;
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

namespace {

// The records of the file that read whole, in its order: 0, or -1 with the first problem in *why.
int read_records(const std::string& path, std::vector<hall_record>& records, std::string* why) {
    auto damaged = [&](std::string what) {
        if (why && why->empty()) *why = std::move(what);
        return -1;
    };
    if (why) why->clear();
    const auto file = read_lines(path, kHallLineMax, kHallLinesMax, kHallBytesMax);
    if (!file) {
        // Missing: no victories yet, and the first one creates the file. A link to nothing or a loop of
        // links stands there though, and is said.
        if (!path_taken(path)) return 0;
        std::string unread;
        read_head(path, 0, &unread);
        return damaged(unread.empty() ? std::string(TE("cannot be read")) : unread);
    }
    if (!file->refused.empty()) return damaged(file->refused);
    const std::vector<std::string>& lines = file->lines;
    // Beyond its bounds the file is damaged too; the records before the bound still count.
    if (file->too_long) damaged(fill(TE("line %1$s is too long"), {std::to_string(lines.size() + 1)}));
    if (file->too_large) damaged(fill(TE("larger than %1$s bytes"), {std::to_string(kHallBytesMax)}));
    if (file->more) damaged(TE("too many lines"));
    bool whole = !(file->too_long || file->too_large || file->more);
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
        // The file is Windows-1250 (the game writes the names as they were typed, ASCII; a hand edit may
        // hold more): UTF-8 in memory, written back byte for byte.
        const std::string name =
            i + 1 < lines.size() ? to_utf8(lines[i + 1].substr(0, kHallNameMax)) : std::string();
        const std::int64_t check = complete ? trunc_i64(std::strtod(lines[i + 2].c_str(), nullptr)) : 0;
        if (!complete || line_check(parse_integer(key), n) != check) {
            // The later records still read at their own positions.
            damaged(fill(
                complete ? TE("line %1$s: record %2$s fails its check")
                         : TE("line %1$s: record %2$s is cut short (a key, a name and a check line each)"),
                {std::to_string(i + 1), std::to_string(n)}));
            whole = false;
        } else {
            records.emplace_back(key, name);
        }
        ++n;
        i += 3;
    }
    return whole ? 0 : -1;
}

// Moves a damaged file out of the way of the next write, with one line that says what was wrong and
// what is kept of it; false (said too) when it cannot be moved, and is then never written over.
bool put_aside(const std::string& path, const std::string& why, std::size_t kept) {
    const auto aside = move_aside(path, ".damaged");
    const std::string where =
        aside ? fill(TE("kept as %1$s"), {*aside})
              : fill(TE("cannot be kept aside (%1$s), and is not written over"), {std::strerror(errno)});
    std::cerr << "kesh: "
              << fill(kept == 1 ? TE("%1$s: %2$s; %3$s; %4$s record that reads whole is kept")
                                : TE("%1$s: %2$s; %3$s; %4$s records that read whole are kept"),
                      {path, why, where, std::to_string(kept)})
              << '\n';
    return aside.has_value();
}

}  // namespace

int read_hall_of_fame_from(const std::string& path, std::string* why) {
    std::vector<hall_record> records;
    const int result = read_records(path, records, why);
    for (const auto& [key, name] : records)
        g_hall.emplace(key, name);
    return result;
}

int read_hall_of_fame() {
    const std::string path = hall_of_fame_path();
    std::vector<hall_record> records;
    std::string why;
    const int result = read_records(path, records, &why);
    for (const auto& [key, name] : records)
        g_hall.emplace(key, name);
    if (result == 0) return 0;
    // A damaged file never keeps the game from starting: the records that read whole are kept, and the
    // file goes aside under a free name; the next victory writes them again with itself.
    if (put_aside(path, why, records.size()))
        g_unwritten.insert(g_unwritten.begin(), records.begin(), records.end());
    return -1;
}

int add_hall_of_fame_entry(std::int32_t difficulty, std::int64_t turns, const std::string& name) {
    const std::string key = hall_of_fame_key(difficulty, turns);
    g_hall.emplace(key, name);
    g_unwritten.emplace_back(key, name);
    const std::string path = hall_of_fame_path();
    // What the file holds now, then what this run adds; a file damaged meanwhile goes aside first.
    std::vector<hall_record> records;
    std::string why;
    if (read_records(path, records, &why) != 0 && !put_aside(path, why, records.size())) {
        std::cerr << "kesh: " << fill(TE("%1$s: not saved (a damaged hall of fame is in the way)"), {path})
                  << '\n';
        g_unsaved = true;
        return -1;
    }
    records.insert(records.end(), g_unwritten.begin(), g_unwritten.end());
    // Written whole through a temporary file, as the savegames are, so that a full disk leaves the
    // previous file as it was instead of half a record.
    std::string text;
    std::int64_t position = 0;
    for (const auto& [k, shown] : records) {
        text += '\n';
        text += k;
        text += '\n';
        text += from_utf8(shown);
        text += '\n';
        append_decimal(text, line_check(parse_integer(k), position++));
        text += '\n';
    }
    if (!write_file_replace(path, text)) {
        std::cerr << "kesh: "
                  << fill(TE("%1$s: not saved (%2$s); the previous hall of fame is kept"),
                          {path, std::strerror(errno)})
                  << '\n';
        g_unsaved = true;
        return -1;
    }
    g_unwritten.clear();
    g_unsaved = false;
    return 0;
}

bool hall_of_fame_unsaved() {
    return g_unsaved;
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
