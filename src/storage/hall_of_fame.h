// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame: won games, best first (harder games first, then fewer turns), kept in memory and in
// gamedata/Hall_of_Fame.hof, one four-line record per victory whose check number ties the key to the
// record's position in the file. The file is written whole at every victory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kesh {

// Key (7 - difficulty, then the turns padded to 16 digits) to display name; equal keys keep the order
// in which they were won.
using hall_of_fame_map = std::multimap<std::string, std::string>;
hall_of_fame_map& hall_of_fame();
// Empty, with no records counted in the file (tests).
void reset_hall_of_fame();

std::string hall_of_fame_path();
std::string hall_of_fame_key(std::int32_t difficulty, std::int64_t turns);

// Reads the file (a missing file is an empty hall of fame). 0, or -1 when any of it failed, with one
// line on the standard error stream: the records that read whole are kept (a record that fails its
// check is passed over, the later ones read at their own positions), and the file is moved aside to the
// first free name of its own + ".damaged", ".damaged.1", ..., so that the next victory writes a whole
// file; the game starts either way.
int read_hall_of_fame();
// The same reader over any file, for the file checker: 0, or -1 with the first problem in *why (nothing
// on the standard error stream, nothing moved). The entries that read whole go into the hall of fame.
int read_hall_of_fame_from(const std::string& path, std::string* why);
// Inserts the entry and writes the whole file anew (through a temporary file, as the savegames): the
// records the file holds at that moment (another game in the same folder may have won meanwhile; a file
// damaged meanwhile is put aside first, as at the start), then this run's entries not yet in it, each
// at its position. 0, or -1 with one line on the standard error stream, the previous file left as it
// was; an entry that did not reach the file is written with the next one.
int add_hall_of_fame_entry(std::int32_t difficulty, std::int64_t turns, const std::string& name);
// The last write failed: the hall of fame screen says so.
bool hall_of_fame_unsaved();

struct hall_of_fame_row {
    std::int32_t difficulty;  // 7 minus the key's first digit
    std::string turns;        // the key without its first character
    std::string name;
};
std::vector<hall_of_fame_row> list_hall_of_fame();

}  // namespace kesh
