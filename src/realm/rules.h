// SPDX-License-Identifier: GPL-3.0-or-later
// The rules data files: the costs of buildings and units, read once at world init into two maps keyed by
// the cost key. Every record carries a check number tied to its value and its place in the file, so
// that a hand-edited file is noticed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "realm/realm.h"

namespace kesh {

// One record of a rules file.
struct _kesh_fileline {
    bool has_number = false;  // always set by the two rules files
    std::string key;
    std::int64_t value = 0;
    std::string text;  // unused by the rules files
    double check_value = 0.0;
};

extern std::map<std::string, _kesh_fileline> building_constants;
extern std::map<std::string, _kesh_fileline> unit_constants;

// Key prefixes of the buildings file, by building type, and the three cost suffixes.
inline constexpr auto kBuildingKeyPrefixes = std::to_array<const char*>({
    "house",         // HOUSES
    "workshop",      // WORKSHOPS
    "castlemultip",  // CASTLE: multipliers of the castles + 1
    "deftowers",     // TOWERS
    "ship",          // PORTS
    "light",         // LIGHTHOUSES
    "lair",          // LAIRS
    "den",           // DENS
});
static_assert(kBuildingKeyPrefixes.size() == BUILDING_COUNT);
inline constexpr auto kBuildingCostSuffixes = std::to_array<const char*>({"wood", "stone", "masons"});
static_assert(kBuildingCostSuffixes.size() == 3);  // the three costs of a building_row
// Key prefixes of the units file, by unit type, and the seven field suffixes.
inline constexpr auto kUnitKeyPrefixes = std::to_array<const char*>({
    "e1",      // KNIGHTS
    "e2",      // HEAVY_CAVALRY
    "thief",   // THIEVES
    "ship",    // SHIPS
    "shadow",  // SHADOWS
});
static_assert(kUnitKeyPrefixes.size() == UNIT_COUNT);
inline constexpr auto kUnitFieldSuffixes =
    std::to_array<const char*>({"power", "people", "weapons", "gold", "wood", "mercenary", "castle"});
static_assert(kUnitFieldSuffixes.size() == 7);  // the seven costs of a unit_row

// Reads constdata/buildings.const, then constdata/units.const. 0, or -1 with one line on stderr.
int load_rules();
// Same from other paths (tests, the file checker).
int load_rules_from(const std::string& buildings, const std::string& units);
void clear_rules();

// One rules file by itself, for the file checker: read into the map and checked for every key its kind
// needs. 0, or -1 with the line that stopped it and why in *why.
enum class RulesKind { buildings, units };
int read_rules_file(const std::string& path, RulesKind kind, std::map<std::string, _kesh_fileline>& into,
                    std::string* why);

// The value stored under the key, 0 when the key is absent (the load refuses files that lack a key).
std::int64_t building_value(const std::string& key);
std::int64_t unit_value(const std::string& key);

// A value as a 32-bit cost field keeps it: its low 32 bits (4294967297 -> 1).
std::int32_t cost_bits(std::int64_t value);

// The check number of a record: a deterministic mix of the value and the record number (from 1), always
// within [0, 2^52) so that it survives being written and read as a floating-point number.
std::int64_t line_check(std::int64_t value, std::int64_t record);

// A readable table (lines "key value", "#" comments, blank lines) as the text of a rules file, one
// "key value check" line per record. Nothing, with the reason in *error, when a line is malformed.
std::optional<std::string> make_rules_text(std::string_view table, std::string* error);

}  // namespace kesh
