// SPDX-License-Identifier: GPL-3.0-or-later
#include "realm/rules.h"

#include <charconv>
#include <iostream>
#include <sstream>
#include <vector>

#include "common/files.h"
#include "common/language.h"
#include "common/numbers.h"

namespace kesh {

std::map<std::string, _kesh_fileline> building_constants;
std::map<std::string, _kesh_fileline> unit_constants;

namespace {

// The keys of line_check. They only make a hand edit of a rules file, a savegame or the hall of fame
// show; they are no secret and protect nothing against a determined player. Changing them invalidates
// every file written before.
constexpr std::uint64_t kCheckKeyValue = 0x4b65736844726163ull;   // mixed into the value
constexpr std::uint64_t kCheckKeyRecord = 0x9e3779b97f4a7c15ull;  // multiplies the record number
constexpr std::uint64_t kCheckMix1 = 0xbf58476d1ce4e5b9ull;
constexpr std::uint64_t kCheckMix2 = 0x94d049bb133111ebull;
constexpr int kCheckBits = 52;

void report(const std::string& file, const std::string& what) {
    std::cerr << "kesh: " << file << ": " << what << '\n';
}

// Reads the records of one rules file into the map. On failure the reason, with its line, is in why.
bool load_one(const std::string& path, std::map<std::string, _kesh_fileline>& into, std::string& why) {
    auto text = read_file(path, &why, kRulesBytesMax);
    if (!text) return false;
    std::istringstream in(*text);
    for (std::int64_t record = 1;; ++record) {
        in >> std::ws;
        if (in.eof()) break;  // only white space left: the end
        const std::string at = std::to_string(line_at(*text, static_cast<std::size_t>(in.tellg())));
        _kesh_fileline line;
        in >> line.key;
        // The line, the record and its key, in the sentence that says what is wrong with them.
        const auto where = [&](const char* pattern) {
            return fill(pattern, {at, std::to_string(record), excerpt(line.key)});
        };
        if (!(in >> line.value)) {
            why = where(TE("line %1$s (record %2$s, %3$s): no whole number value"));
            return false;
        }
        if (!(in >> line.check_value)) {
            why = where(TE("line %1$s (record %2$s, %3$s): no check number"));
            return false;
        }
        line.has_number = true;
        if (trunc_i64(line.check_value) != line_check(line.value, record)) {
            why = where(TE("line %1$s (record %2$s, %3$s): check number does not match"));
            return false;
        }
        into.emplace(line.key, line);  // an earlier record of the same key stays
    }
    return true;
}

// Every key the tables look up must be there, and the costs that the commands divide by must be
// positive.
bool keys_complete(RulesKind kind, const std::map<std::string, _kesh_fileline>& map, std::string& why) {
    const bool buildings = kind == RulesKind::buildings;
    const auto prefixes =
        buildings ? std::vector<const char*>(kBuildingKeyPrefixes.begin(), kBuildingKeyPrefixes.end())
                  : std::vector<const char*>(kUnitKeyPrefixes.begin(), kUnitKeyPrefixes.end());
    const auto suffixes =
        buildings ? std::vector<const char*>(kBuildingCostSuffixes.begin(), kBuildingCostSuffixes.end())
                  : std::vector<const char*>(kUnitFieldSuffixes.begin(), kUnitFieldSuffixes.end());
    const std::string_view divisor = buildings ? "masons" : "castle";
    for (const char* prefix : prefixes) {
        for (const char* suffix : suffixes) {
            std::string key = std::string(prefix) + suffix;
            auto it = map.find(key);
            if (it == map.end()) {
                why = fill(TE("key %1$s is missing"), {key});
                return false;
            }
            if (suffix == divisor && cost_bits(it->second.value) <= 0) {
                why = fill(TE("key %1$s must be positive"), {key});
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::int64_t line_check(std::int64_t value, std::int64_t record) {
    std::uint64_t x = static_cast<std::uint64_t>(value) ^ kCheckKeyValue;
    x += static_cast<std::uint64_t>(record) * kCheckKeyRecord;
    x ^= x >> 30;
    x *= kCheckMix1;
    x ^= x >> 27;
    x *= kCheckMix2;
    x ^= x >> 31;
    return static_cast<std::int64_t>(x >> (64 - kCheckBits));
}

std::int32_t cost_bits(std::int64_t value) {
    // Conversion of an out-of-range unsigned value to a signed type is modular since C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

void clear_rules() {
    building_constants.clear();
    unit_constants.clear();
}

int read_rules_file(const std::string& path, RulesKind kind, std::map<std::string, _kesh_fileline>& into,
                    std::string* why) {
    std::string reason;
    if (load_one(path, into, reason) && keys_complete(kind, into, reason)) return 0;
    if (why) *why = reason;
    return -1;
}

int load_rules_from(const std::string& buildings, const std::string& units) {
    clear_rules();
    std::string why;
    if (read_rules_file(buildings, RulesKind::buildings, building_constants, &why) != 0) {
        report(buildings, why);
        return -1;
    }
    if (read_rules_file(units, RulesKind::units, unit_constants, &why) != 0) {
        report(units, why);
        return -1;
    }
    return 0;
}

int load_rules() {
    return load_rules_from(data_path("constdata", "buildings.const"), data_path("constdata", "units.const"));
}

std::int64_t building_value(const std::string& key) {
    auto it = building_constants.find(key);
    return it == building_constants.end() ? 0 : it->second.value;
}

std::int64_t unit_value(const std::string& key) {
    auto it = unit_constants.find(key);
    return it == unit_constants.end() ? 0 : it->second.value;
}

std::optional<std::string> make_rules_text(std::string_view table, std::string* error) {
    std::string out;
    std::int64_t record = 0;
    std::size_t line_no = 0;
    std::size_t pos = 0;
    while (pos <= table.size()) {
        std::size_t end = table.find('\n', pos);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::istringstream in{std::string(line)};
        std::string key, value_text, rest;
        if (!(in >> key)) continue;  // blank or comment
        std::int64_t value = 0;
        bool ok = static_cast<bool>(in >> value_text) && !(in >> rest);
        if (ok) {
            auto [p, ec] = std::from_chars(value_text.data(), value_text.data() + value_text.size(), value);
            ok = ec == std::errc() && p == value_text.data() + value_text.size();
        }
        if (!ok) {
            if (error)
                *error = fill(TE("line %1$s: expected a key and a whole number"), {std::to_string(line_no)});
            return std::nullopt;
        }
        ++record;
        out += key + ' ' + std::to_string(value) + ' ' + std::to_string(line_check(value, record)) + '\n';
        if (end == table.size()) break;
    }
    return out;
}

}  // namespace kesh
