// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/names.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <optional>

#include "common/files.h"
#include "common/language.h"
#include "realm/realm.h"

namespace kesh {

namespace {

// Remembers the player and realm names typed so far and offers the rest of a name being typed.
// Loading goes through one bounded reader and sanitize_name into the two lists here, which the
// suggestions search with the realm's current names. record_names writes the current pair, stamps
// both names, rewrites the list files and empties the lists, so load_known_names has to run before
// names are suggested or recorded. The checker's functions share the same helpers but leave lists
// and realm untouched.
std::vector<known_name> g_players;
std::vector<known_name> g_realms;

const std::string kPairFile = data_path("temp", "plare.temp");
const std::string kPlayersFile = data_path("temp", "playerlist.temp");
const std::string kRealmsFile = data_path("temp", "realmlist.temp");

// A line that is not a number gives 0.
std::int64_t parse_time(const std::string& s) {
    // from_chars does not skip spaces itself, hence this search. It stops at the first character
    // that is no digit, so " 12x" gives 12; a number beyond 64 bits is an error and gives 0.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
    return r.ec == std::errc() ? v : 0;
}

// Bounds of the name files, far beyond what they hold (names of 20 characters), so that a huge file is
// never read whole.
constexpr std::size_t kNameLineMax = 256;
constexpr std::size_t kKnownNamesMax = 1 << 16;
constexpr std::size_t kNameBytesMax = 8u << 20;

// The file's first lines within the bounds as the game reads them; nothing, with *why, for a file beyond
// them or one that cannot be read (a missing file gives no lines and no reason).
std::optional<std::vector<std::string>> bounded_name_lines(const std::string& path, std::size_t lines_needed,
                                                           bool all, std::string* why) {
    const auto file = read_lines(path, kNameLineMax, lines_needed, kNameBytesMax);
    if (!file) return std::vector<std::string>();
    // Unread lines are a reason to refuse only when all is set: the lists are wanted whole, while
    // the pair file is asked for two lines and may hold more.
    if (!file->refused.empty() || file->too_long || file->too_large || (all && file->more)) {
        *why = !file->refused.empty() ? file->refused
               : file->too_long       ? TE("a line is too long")
               : file->too_large      ? fill(TE("larger than %1$s bytes"), {std::to_string(kNameBytesMax)})
                                      : TE("too many names");
        return std::nullopt;
    }
    return file->lines;
}

// The same, with one line for a file that is refused.
std::vector<std::string> name_lines(const std::string& path, std::size_t lines_needed, bool all) {
    std::string why;
    auto lines = bounded_name_lines(path, lines_needed, all, &why);
    if (lines) return std::move(*lines);
    std::cerr << "kesh: " << fill(TE("%1$s: %2$s, not read"), {path, why}) << '\n';
    return {};
}

// Lines go in pairs, name then last use. In a file of three lines the second name gets last use 0:
// it is kept, but not suggested until it is recorded again. A name that sanitize_name leaves empty
// is dropped with its time, so later pairs stay aligned.
void load_list(const std::string& path, std::vector<known_name>& list) {
    list.clear();
    const std::vector<std::string> lines = name_lines(path, 2 * kKnownNamesMax, true);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        // Names become parts of file names: only what the name editor could have typed is kept.
        known_name k{sanitize_name(lines[i]), i + 1 < lines.size() ? parse_time(lines[i + 1]) : 0};
        if (!k.name.empty()) list.push_back(std::move(k));
    }
}

// What the readers make of a name line, when it is not the line as written.
std::string name_problem(const std::string& line, std::size_t line_no) {
    const std::string kept = sanitize_name(line);
    const std::string at = std::to_string(line_no);
    if (kept != line)
        return fill(
            TE("line %1$s: the name \"%2$s\" holds characters the name editor does not accept; read as "
               "\"%3$s\""),
            {at, excerpt(line), excerpt(kept)});
    if (kept.size() > kNameMax)
        return fill(TE("line %1$s: the name \"%2$s\" is longer than %3$s"),
                    {at, excerpt(kept), std::to_string(kNameMax)});
    return {};
}

// Stamps every entry with this name, since load_list does not merge duplicates; a name not found
// goes to the end. An empty name can be added here, and list_text leaves it out of the file.
void touch(std::vector<known_name>& list, const std::string& name, std::int64_t now) {
    bool found = false;
    for (known_name& k : list) {
        if (k.name == name) {
            k.last_use = now;
            found = true;
        }
    }
    if (!found) list.push_back(known_name{name, now});
}

std::string list_text(const std::vector<known_name>& list) {
    std::string out;
    for (const known_name& k : list) {
        if (k.name.empty()) continue;
        out += k.name;
        out += '\n';
        out += std::to_string(k.last_use);
        out += '\n';
    }
    return out;
}

}  // namespace

std::string name_list_problem(std::string_view text) {
    std::vector<std::string> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        if (lines[i].empty()) return fill(TE("line %1$s: an empty name, skipped"), {std::to_string(i + 1)});
        if (std::string p = name_problem(lines[i], i + 1); !p.empty()) return p;
        if (i + 1 >= lines.size())
            return fill(TE("line %1$s: the name \"%2$s\" has no line with its last use"),
                        {std::to_string(i + 1), excerpt(lines[i])});
        const std::string& use = lines[i + 1];
        std::int64_t v = 0;
        auto r = std::from_chars(use.data(), use.data() + use.size(), v);
        // Stricter than parse_time: the whole line must be the number. Both " 12" and "12x" are
        // reported, though parse_time reads 12 from each, which the message then shows.
        if (r.ec != std::errc() || r.ptr != use.data() + use.size())
            return fill(TE("line %1$s: the last use \"%2$s\" is not a whole number; read as %3$s"),
                        {std::to_string(i + 2), excerpt(use), std::to_string(parse_time(use))});
    }
    return {};
}

// The pair asks for two lines and ignores the rest; a list asks for 131072, two per name, and is
// refused if more follow. A missing file gives an empty text, not a refusal.
std::optional<std::string> name_file_text(const std::string& path, bool pair, std::string* why) {
    const auto lines = bounded_name_lines(path, pair ? 2 : 2 * kKnownNamesMax, !pair, why);
    if (!lines) return std::nullopt;
    std::string text;
    for (const std::string& line : *lines)
        text.append(line).push_back('\n');
    return text;
}

std::string last_names_problem(std::string_view text) {
    std::vector<std::string> lines = split_lines(text);
    for (std::size_t i = 0; i < 2; ++i) {
        if (i >= lines.size())
            return fill(TE("line %1$s: missing; read as an empty name"), {std::to_string(i + 1)});
        if (std::string p = name_problem(lines[i], i + 1); !p.empty()) return p;
    }
    return {};
}

std::vector<_kesh_player>& known_players() {
    return g_players;
}
std::vector<_kesh_realm>& known_realms() {
    return g_realms;
}

void load_last_names() {
    const std::vector<std::string> lines = name_lines(kPairFile, 2, false);
    realm().player_name.set(lines.size() > 0 ? sanitize_name(lines[0]) : std::string());
    realm().realm_name.set(lines.size() > 1 ? sanitize_name(lines[1]) : std::string());
}

void load_known_names() {
    load_list(kPlayersFile, g_players);
    load_list(kRealmsFile, g_realms);
}

// The lists must be loaded when this runs: touch adds to what is in memory and the files are
// replaced whole, so from empty lists just the current names would be written. Both lists end
// empty, so they must be loaded again before the next call.
void record_names(std::int64_t now) {
    const std::string& player = realm().player_name.get();
    const std::string& land = realm().realm_name.get();
    write_file_replace(kPairFile, player + '\n' + land + '\n');
    touch(g_players, player, now);
    touch(g_realms, land, now);
    write_file_replace(kPlayersFile, list_text(g_players));
    write_file_replace(kRealmsFile, list_text(g_realms));
    g_players.clear();
    g_realms.clear();
}

void record_names() {
    record_names(static_cast<std::int64_t>(std::time(nullptr)));
}

// One pass that keeps the newest match; at equal times the earlier entry stays. With "Ar" typed,
// "Arthur" last used at 50 and "Arwen" at 90, the result is "wen". An empty typed text begins
// every name, so the most recently used one comes back whole.
std::string suggest_rest(const std::string& typed, const std::vector<known_name>& list) {
    const known_name* best = nullptr;
    for (const known_name& k : list) {
        if (k.name.size() <= typed.size() || k.name.compare(0, typed.size(), typed) != 0) continue;
        // A missing or unreadable time was loaded as 0, so such a name is passed over.
        if (k.last_use <= 0) continue;
        if (!best || k.last_use > best->last_use) best = &k;
    }
    return best ? best->name.substr(typed.size()) : std::string();
}

std::string suggest_player_name() {
    return suggest_rest(realm().player_name.get(), g_players);
}
std::string suggest_realm_name() {
    return suggest_rest(realm().realm_name.get(), g_realms);
}

}  // namespace kesh
