// SPDX-License-Identifier: GPL-3.0-or-later
// kesh-check FILE...: reads each file with the game's own reader and says either that it is good or the
// first line the game does not take and why, for a player who wonders why "Načíst hru" started a new game
// and for whoever tunes the rules. The kind of file is told by its name, as the game names them.
// Exit status 0 when every file is good, 1 when any is not, 2 on a wrong command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "common/cp1250.h"
#include "common/files.h"
#include "conflict/clauses.h"
#include "realm/rules.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "storage/savegame.h"

namespace {

using namespace kesh;

constexpr int kTurnSlot = 76;
constexpr int kDifficultySlot = 127;

struct Verdict {
    bool good;
    std::string text;
};

Verdict good(std::string text) {
    return {true, "good, " + std::move(text)};
}
Verdict bad(std::string text) {
    return {false, std::move(text)};
}

// Control characters from a file or its name never reach the terminal as they are.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text)
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    return out;
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of a savegame's name after ".save.test", when it is a turn in lowercase hexadecimal: the
// game writes the turn's 64 bits as unsigned, so a negative turn has 16 digits.
bool copy_turn(std::string_view name, long long& turn) {
    const std::size_t at = name.rfind(".save.test");
    if (at == std::string_view::npos) return false;
    std::string_view hex = name.substr(at + 10);
    if (hex.empty() || hex.size() > 16 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return false;
    turn = static_cast<long long>(std::stoull(std::string(hex), nullptr, 16));
    return true;
}

// "1 key", "2 keys".
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

Verdict check_savegame(const std::string& path, bool copy, long long copy_turn_number) {
    SavedState record{};
    std::string why;
    if (read_savegame_from(path, record, &why) != 0)
        return bad(why + (copy ? "" : "; \"Načíst hru\" starts a new game instead"));
    const std::string summary = "turn " + std::to_string(record[kTurnSlot]) + ", difficulty " +
                                std::to_string(record[kDifficultySlot]);
    if (copy) {
        if (record[kTurnSlot] != copy_turn_number)
            return bad("slot " + std::to_string(kTurnSlot) + " (the turn) holds " +
                       std::to_string(record[kTurnSlot]) + " but the file's name says turn " +
                       std::to_string(copy_turn_number));
        return good("a copy of " + summary);
    }
    // The game looks for games/PLAYER.REALM.save with the names as typed: names it could not type never
    // match.
    std::string names = base_name(path);
    names.resize(names.size() - 5);
    const std::size_t dot = names.find('.');
    if (dot == std::string::npos || names.find('.', dot + 1) != std::string::npos)
        return bad("the name is not PLAYER.REALM.save, so the game never finds this file");
    for (const std::string& part : {names.substr(0, dot), names.substr(dot + 1)})
        if (part.empty() || sanitize_name(part) != part)
            return bad(
                "the name \"" + part +
                "\" in the file's name cannot be typed on the name screens, so the game never finds it");
    return good(summary);
}

Verdict check_rules(const std::string& path, RulesKind kind) {
    std::map<std::string, _kesh_fileline> map;
    std::string why;
    if (read_rules_file(path, kind, map, &why) != 0) return bad(why + "; the game does not start with it");
    return good(counted(map.size(), "key", "keys"));
}

Verdict check_clauses(const std::string& path) {
    std::string why;
    const bool ok = load_clauses_from(path, &why) == 0;
    const std::size_t count = clause_count();
    clear_clauses();
    if (!ok) return bad(why + "; the game does not start with it");
    return good(counted(count, "clause", "clauses"));
}

Verdict check_hall_of_fame(const std::string& path) {
    std::string unread;
    if (!read_file(path, &unread)) return bad(unread);
    reset_hall_of_fame();
    std::string why;
    const bool ok = read_hall_of_fame_from(path, &why) == 0;
    const std::size_t count = hall_of_fame().size();
    reset_hall_of_fame();
    if (!ok) return bad(why + "; the game does not start with it");
    return good(counted(count, "victory", "victories"));
}

Verdict check_names(const std::string& path, bool pair) {
    std::string unread;
    const auto text = read_file(path, &unread);
    if (!text) return bad(unread);
    const std::string problem = pair ? last_names_problem(*text) : name_list_problem(*text);
    // The lists hold the game's Windows-1250 text; the terminal reads UTF-8.
    if (!problem.empty()) return bad(to_utf8(problem));
    return good(pair ? "the last player and land" : counted(split_lines(*text).size() / 2, "name", "names"));
}

Verdict check(const std::string& path) {
    const std::string name = base_name(path);
    long long turn = 0;
    if (name.ends_with(".save")) return check_savegame(path, false, 0);
    if (copy_turn(name, turn)) return check_savegame(path, true, turn);
    if (name.ends_with(".const")) {
        if (name.find("unit") != std::string::npos) return check_rules(path, RulesKind::units);
        if (name.find("building") != std::string::npos) return check_rules(path, RulesKind::buildings);
        return bad("a rules file, but its name says neither buildings nor units");
    }
    if (name.ends_with(".clauses")) return check_clauses(path);
    if (name.ends_with(".hof")) return check_hall_of_fame(path);
    if (name == "plare.temp") return check_names(path, true);
    if (name.ends_with("list.temp")) return check_names(path, false);
    return bad(
        "not a file of the game (a savegame NAME.REALM.save or its copy .save.testN, buildings.const, "
        "units.const, a .clauses file, Hall_of_Fame.hof, plare.temp, playerlist.temp, realmlist.temp)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help") {
        std::cerr << "usage: kesh-check FILE...\n"
                     "Checks Kesh's savegames, per-turn copies, rules files, clauses, hall of fame and name "
                     "lists.\n";
        return argc < 2 ? 2 : 0;
    }
    bool all_good = true;
    for (int i = 1; i < argc; ++i) {
        const Verdict v = check(argv[i]);
        std::cout << printable(argv[i]) << ": " << printable(v.text) << '\n';
        all_good = all_good && v.good;
    }
    return all_good ? 0 : 1;
}
