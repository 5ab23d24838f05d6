// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/hall_of_fame.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <utility>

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

hall_of_fame_map g_hall;
// Every victory in the order in which it was won, as the file is written whole: a record's check
// position is its place here. One that did not reach the file goes with the next write.
std::vector<std::pair<std::string, std::string>> g_records;
// The last write failed: the screen says so.
bool g_unsaved = false;
// A damaged file that could not be put aside: it is never written over.
bool g_blocked = false;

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
    g_records.clear();
    g_unsaved = false;
    g_blocked = false;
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
    // A damaged file never keeps the game from starting: the records that read whole are kept, and the
    // file goes aside under a free name, so that the next victory writes a whole one.
    std::cerr << "kesh: " << path << ": " << why << "; ";
    if (const auto aside = move_aside(path, ".damaged")) {
        std::cerr << TE("kept as ") << *aside;
    } else {
        std::cerr << TE("cannot be kept aside (") << std::strerror(errno) << TE("), and is not written over");
        g_blocked = true;
    }
    std::cerr << "; " << g_records.size()
              << (g_records.size() == 1 ? TE(" record that reads whole is kept\n")
                                        : TE(" records that read whole are kept\n"));
    return -1;
}

int read_hall_of_fame_from(const std::string& path, std::string* why) {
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
    if (file->too_long) damaged(TE("line ") + std::to_string(lines.size() + 1) + TE(" is too long"));
    if (file->too_large) damaged(TE("larger than ") + std::to_string(kHallBytesMax) + TE(" bytes"));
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
        const std::string name = i + 1 < lines.size() ? lines[i + 1].substr(0, kHallNameMax) : std::string();
        const std::int64_t check = complete ? trunc_i64(std::strtod(lines[i + 2].c_str(), nullptr)) : 0;
        if (!complete || line_check(parse_integer(key), n) != check) {
            // The later records still read at their own positions.
            damaged(TE("line ") + std::to_string(i + 1) + TE(": record ") + std::to_string(n) +
                    (complete ? TE(" fails its check")
                              : TE(" is cut short (a key, a name and a check line each)")));
            whole = false;
        } else {
            g_hall.emplace(key, name);
            g_records.emplace_back(key, name);
        }
        ++n;
        i += 3;
    }
    return whole ? 0 : -1;
}

int add_hall_of_fame_entry(std::int32_t difficulty, std::int64_t turns, const std::string& name) {
    const std::string key = hall_of_fame_key(difficulty, turns);
    g_hall.emplace(key, name);
    g_records.emplace_back(key, name);
    // Written whole through a temporary file, as the savegames are, so that a full disk leaves the
    // previous file as it was instead of half a record.
    std::string text;
    std::int64_t position = 0;
    for (const auto& [k, shown] : g_records) {
        text += '\n';
        text += k;
        text += '\n';
        text += shown;
        text += '\n';
        append_decimal(text, line_check(parse_integer(k), position++));
        text += '\n';
    }
    const std::string path = hall_of_fame_path();
    if (g_blocked) {
        std::cerr << "kesh: " << path << TE(": not saved (a damaged hall of fame is in the way)\n");
    } else if (!write_file_replace(path, text)) {
        std::cerr << "kesh: " << path << TE(": not saved (") << std::strerror(errno)
                  << TE("); the previous hall of fame is kept\n");
    } else {
        g_unsaved = false;
        return 0;
    }
    g_unsaved = true;
    return -1;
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
