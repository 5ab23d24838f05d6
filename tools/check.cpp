// SPDX-License-Identifier: GPL-3.0-or-later
// kesh-check FILE...: reads each file with the game's own reader and says either that it is good or the
// first line the game does not take and why, for a player who wonders why "Načíst hru" started a new game
// and for whoever tunes the rules. The kind of file is told by its name, as the game names them.
// Exit status 0 when every file is good, 1 when any is not, 2 on a wrong command line.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1250.h"
#include "common/files.h"
#include "conflict/clauses.h"
#include "realm/rules.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "storage/reports.h"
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
    reset_hall_of_fame();
    std::string why;
    const bool ok = read_hall_of_fame_from(path, &why) == 0;
    const std::size_t count = hall_of_fame().size();
    reset_hall_of_fame();
    if (!ok)
        return bad(why + "; the game keeps the " + counted(count, "victory", "victories") +
                   " that read whole and puts the file aside");
    return good(counted(count, "victory", "victories"));
}

// Read as the game reads them, within the same bounds, so that the checker agrees with it.
Verdict check_names(const std::string& path, bool pair) {
    std::string unread;
    // A file named on the command line that cannot be opened is no list of names.
    if (!read_head(path, 0, &unread)) return bad(unread);
    const auto text = name_file_text(path, pair, &unread);
    if (!text) return bad(unread + "; the game reads no names from it");
    const std::string problem = pair ? last_names_problem(*text) : name_list_problem(*text);
    // A list is Windows-1250, as every file that holds names; the terminal reads UTF-8.
    if (!problem.empty()) return bad(to_utf8(problem));
    return good(pair ? "the last player and land" : counted(split_lines(*text).size() / 2, "name", "names"));
}

// The clauses of the game the report belongs to: gamedata/ and clauses/ sit side by side in its folder.
bool load_clauses_beside(const std::string& report_path) {
    const std::size_t slash = report_path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : report_path.substr(0, slash);
    return load_clauses_from(dir + "/../clauses/actions.clauses") == 0;
}

// A turn's news: its first line empty, then one record per action, each an "ACTION" line and the record's
// fields, its report key first; every record must make a sentence, or the news screen shows nothing for
// it.
Verdict check_news(const std::string& path) {
    std::string unread;
    const auto text = read_file(path, &unread, kNewsBytesMax);
    if (!text) return bad(unread);
    const std::vector<std::string> lines = split_lines(*text);
    if (lines.empty()) return bad("empty: the turn writes at least its first, empty line");
    const bool sentences = load_clauses_beside(path);
    struct Record {
        std::size_t line;
        news_fields fields;
    };
    std::vector<Record> records;
    std::string why;
    for (std::size_t i = 0; i < lines.size() && why.empty(); ++i) {
        const std::string at = "line " + std::to_string(i + 1) + ": ";
        if (lines[i] == "ACTION") {
            records.push_back({i + 1, {}});
        } else if (lines[i].empty()) {
            continue;
        } else if (records.empty()) {
            why = at + "text before the first ACTION record, which the news screens never show";
        } else if (records.back().fields.size() == kNewsRecordFields) {
            why = at + "a record holds at most " + std::to_string(kNewsRecordFields) +
                  " fields; the news screen never reads this one";
        } else {
            news_fields& f = records.back().fields;
            if ((f.size() == 1 || f.size() == 2) && lines[i] != "0" && lines[i] != "1")
                why = at + (f.size() == 1 ? "the side" : "the success flag") + " is \"" +
                      to_utf8(excerpt(lines[i])) + "\", not 0 or 1";
            f.push_back(lines[i]);
        }
    }
    for (std::size_t r = 0; r < records.size() && why.empty(); ++r) {
        const std::string at =
            "line " + std::to_string(records[r].line) + ": record " + std::to_string(r + 1);
        if (records[r].fields.empty())
            why = at + " holds no report key";
        else if (sentences && !expand_clause(records[r].fields))
            why = at + " (\"" + to_utf8(excerpt(records[r].fields[0])) +
                  "\") makes no sentence with the game's clauses, so the news screen shows nothing for it";
    }
    clear_clauses();
    if (!why.empty()) return bad(why);
    std::string summary = counted(records.size(), "record", "records");
    if (!sentences)
        summary += " (sentences not checked: no readable clauses/actions.clauses beside gamedata/)";
    return good(summary);
}

// A turn's home report: five flags "0" or "1", one per misfortune of the economy, on its first line, as
// the home news screen reads them (a line end after them, or more characters, change nothing it shows).
Verdict check_home(const std::string& path) {
    std::string unread;
    const auto text = read_head(path, kHomeBytesRead, &unread);
    if (!text) return bad(unread);
    const auto flags = home_flags(*text);
    if (!flags) {
        const std::size_t length = std::min(text->find('\n'), text->size());
        return bad("holds " + std::to_string(length) +
                   " characters before its end or line end; the home news screen shows nothing for fewer "
                   "than 4");
    }
    for (std::size_t k = 0; k < flags->size(); ++k)
        if ((*flags)[k] != '0' && (*flags)[k] != '1')
            return bad("flag " + std::to_string(k) + " is \"" + printable(flags->substr(k, 1)) +
                       "\", not 0 or 1; the home news screen takes it as 0");
    const std::size_t set = std::count(flags->begin(), flags->end(), '1');
    return good(set == 0 ? std::string("a quiet turn") : counted(set, "flag", "flags") + " set");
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
    if (name.ends_with(".news")) return check_news(path);
    if (name.ends_with(".home")) return check_home(path);
    if (name == "plare.temp") return check_names(path, true);
    if (name.ends_with("list.temp")) return check_names(path, false);
    return bad(
        "not a file of the game (a savegame NAME.REALM.save or its copy .save.testN, buildings.const, "
        "units.const, a .clauses file, Hall_of_Fame.hof, the news NAME.REALM.news and home report "
        "NAME.REALM.home, plare.temp, playerlist.temp, realmlist.temp)");
}

}  // namespace

constexpr std::string_view kUsage =
    "usage: kesh-check FILE...\n"
    "Checks Kesh's savegames, per-turn copies, rules files, clauses, hall of fame, name lists, news and "
    "home\n"
    "reports with the game's own readers: good, or the first line the game refuses and why.\n"
    "Exit status: 0 all good, 1 a file is not, 2 a wrong command line.\n"
    "  --help     print this text and end\n"
    "  --version  print the version and end\n"
    "  --         the arguments after it are files, even when they begin with -\n";

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (options && a == "--version") {
            std::cout << "kesh-check " KESH_VERSION "\n";
            return 0;
        } else if (options && a.size() > 1 && a[0] == '-') {
            std::cerr << "kesh-check: unknown option \"" << printable(a) << "\"\n" << kUsage;
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    bool all_good = true;
    for (const std::string& file : files) {
        const Verdict v = check(file);
        std::cout << printable(file) << ": " << printable(v.text) << '\n';
        all_good = all_good && v.good;
    }
    return all_good ? 0 : 1;
}
