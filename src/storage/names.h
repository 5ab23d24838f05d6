// SPDX-License-Identifier: GPL-3.0-or-later
// The names typed on the name screens: the last pair (temp/plare.temp) and every player and realm name
// confirmed so far with its last use (temp/playerlist.temp, temp/realmlist.temp), which the name screens
// use to suggest the rest of a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

struct known_name {
    std::string name;
    std::int64_t last_use = 0;  // seconds since 1970
};
using _kesh_player = known_name;
using _kesh_realm = known_name;

std::vector<_kesh_player>& known_players();
std::vector<_kesh_realm>& known_realms();

// player_name and realm_name from temp/plare.temp; a missing line gives an empty name.
void load_last_names();
// Both lists from their files; a missing file gives an empty list.
void load_known_names();
// Records the current names with their last use (now), rewrites the three files and empties the lists.
void record_names(std::int64_t now);
void record_names();

// For the file checker: the first line of a list file (playerlist.temp, realmlist.temp) or of the last
// pair (plare.temp) that the readers above do not take as it stands, and what they make of it; empty
// when they take the whole file as written.
std::string name_list_problem(std::string_view text);
// The lines of a name file (the last pair when `pair`, else a list) as the readers above take them, within
// their bounds, each with a line end; nothing, with *why, when they refuse the file.
std::optional<std::string> name_file_text(const std::string& path, bool pair, std::string* why);
std::string last_names_problem(std::string_view text);

// The rest of the most recently used known name that is longer than typed and begins with it; empty
// when none qualifies.
std::string suggest_rest(const std::string& typed, const std::vector<known_name>& list);
std::string suggest_player_name();
std::string suggest_realm_name();

}  // namespace kesh
