// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame: won games, best first (harder games first, then fewer turns), kept in memory and in
// gamedata/Hall_of_Fame.hof, one four-line record per victory whose check number ties the key to the
// record's position in the file.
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

// Reads the file (a missing file is an empty hall of fame). 0, or -1 after a record that fails its
// check, with one line on the standard error stream.
int read_hall_of_fame();
// The same reader over any file, for the file checker: 0, or -1 with the line that stopped it in *why
// (nothing on the standard error stream). The entries read go into the hall of fame as above.
int read_hall_of_fame_from(const std::string& path, std::string* why);
// Inserts the entry and appends its record. A file that cannot be written still gets the right
// positions in the check numbers of the records that do reach it later.
void add_hall_of_fame_entry(std::int32_t difficulty, std::int64_t turns, const std::string& name);

struct hall_of_fame_row {
    std::int32_t difficulty;  // 7 minus the key's first digit
    std::string turns;        // the key without its first character
    std::string name;
};
std::vector<hall_of_fame_row> list_hall_of_fame();

}  // namespace kesh
