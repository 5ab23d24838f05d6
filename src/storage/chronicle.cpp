// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/chronicle.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/files.h"
#include "common/language.h"
#include "realm/realm.h"
#include "realm/rules.h"

namespace kesh {

namespace {

namespace fs = std::filesystem;

// The turn of a copy's name: lowercase hexadecimal without leading zeros, as the savegame writes it.
std::optional<Quantity> copy_turn(std::string_view hex) {
    // Fifteen digits keep the value below 2^60, within a signed 64-bit number. A leading zero is
    // refused, except in "0" itself, so that no two names stand for the same turn. "1f" gives 1 *
    // 16 + 15 = 31.
    if (hex.empty() || hex.size() > 15 || (hex.size() > 1 && hex[0] == '0')) return std::nullopt;
    Quantity turn = 0;
    for (char c : hex) {
        const bool digit = c >= '0' && c <= '9', letter = c >= 'a' && c <= 'f';
        if (!digit && !letter) return std::nullopt;
        turn = turn * 16 + (digit ? c - '0' : c - 'a' + 10);
    }
    return turn;
}

// The inverse of copy_turn for turns from 0 on: 31 gives "1f". Even a full 64-bit value takes only
// 16 digits and the terminator, so the buffer suffices.
std::string hex_of(Quantity turn) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(turn));
    return hex;
}

struct CopyName {
    Quantity turn;
    std::string path;
};

// The per-turn copies of the savegame, by turn.
std::vector<CopyName> copy_names() {
    std::vector<CopyName> found;
    const std::string save = savegame_path();
    const fs::path folder = fs::path(save).parent_path();
    const std::string prefix = fs::path(save).filename().string() + ".test";
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that cannot be opened gives an empty list,
    // and a failed step ends the walk with the names found so far.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // All that follows the prefix must be the turn, so a name such as "<savegame>.test1f.bak"
        // is passed over.
        if (const auto turn = copy_turn(std::string_view(name).substr(prefix.size())))
            found.push_back({*turn, data_path(folder.string(), name)});
    }
    // A directory is listed in no particular order; the chronicle's copies get their order by turn
    // from here.
    std::sort(found.begin(), found.end(),
              [](const CopyName& a, const CopyName& b) { return a.turn < b.turn; });
    return found;
}

// Looks at the name itself without following a link, so a link to nothing counts as taken too and
// play_again_from will not choose that name for a file it puts aside.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// One spies' line: "<turn> spy_arm <riders> <goblins>" or "<turn> spy_res <goods>".
std::optional<SpyReport> spy_line(const std::string& line) {
    std::istringstream in(line);
    SpyReport r;
    std::string key;
    // The turn and the key come first because the key decides how many numbers must follow. The
    // numbers that the other kind of report would hold stay 0.
    if (!(in >> r.turn >> key)) return std::nullopt;
    if (key == "spy_arm") {
        r.army = true;
        if (!(in >> r.riders >> r.goblins)) return std::nullopt;
    } else if (key == "spy_res") {
        if (!(in >> r.goods)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Anything left after the expected numbers makes the whole line invalid, rather than being
    // ignored.
    std::string rest;
    if (in >> rest) return std::nullopt;
    if (r.turn < 0 || r.riders < 0 || r.goblins < 0 || r.goods < 0) return std::nullopt;
    return r;
}

constexpr std::size_t kSpyLineMax = 128;
constexpr std::size_t kSpyLinesMax = 1 << 16;

}  // namespace

std::string spies_path() {
    std::string name = realm().player_name.get();
    name += '.';
    name += realm().realm_name.get();
    name += ".spied";
    return data_path("gamedata", name);
}

// Gathers a turn's reports in the form spy_line reads and appends them in one go. In turn 12, a
// spy_arm record whose values[2] and values[3] are 30 and 50 becomes "12 spy_arm 30 50". The sizes
// are tested before the values are read; a record with too few is passed over.
void note_spy_reports(const news_records& records, Quantity turn) {
    std::string out;
    for (const news_record& r : records) {
        if (r.side != 0 || !r.success || r.values.size() < 3) continue;
        if (r.key == "spy_arm" && r.values.size() >= 4) {
            out += std::to_string(turn) + " spy_arm " + std::to_string(r.values[2]) + " " +
                   std::to_string(r.values[3]) + "\n";
        } else if (r.key == "spy_res") {
            out += std::to_string(turn) + " spy_res " + std::to_string(r.values[2]) + "\n";
        }
    }
    // A report that cannot be written is missing from the chronicle; the turn goes on.
    if (!out.empty()) append_file(spies_path(), out);
}

Chronicle read_chronicle() {
    Chronicle c;
    for (const CopyName& n : copy_names()) {
        ChronicleCopy copy{n.turn, n.path, {}};
        std::string why;
        if (read_savegame_from(n.path, copy.record, &why) != 0) {
            std::cerr << "kesh: " << fill(TE("%1$s: %2$s, left out of the chronicle"), {n.path, why}) << '\n';
            // The turn in the name must agree with the one in the record, so a copy renamed to
            // another turn counts as damaged: one ending in ".test1f" must hold turn 31.
            c.damaged.push_back({n.turn, n.path, why});
        } else if (copy.record[saved_slots::TURN] != n.turn) {
            why = fill(TE("holds turn %1$s"), {std::to_string(copy.record[saved_slots::TURN])});
            std::cerr << "kesh: " << fill(TE("%1$s: %2$s, left out of the chronicle"), {n.path, why}) << '\n';
            c.damaged.push_back({n.turn, n.path, why});
        } else {
            c.copies.push_back(std::move(copy));
        }
    }
    // When the file cannot be read at all, as before the first report, the chronicle simply has no
    // spies' reports.
    if (const auto file = read_lines(spies_path(), kSpyLineMax, kSpyLinesMax)) {
        std::size_t number = 0;
        for (const std::string& line : file->lines) {
            // Counted before blank lines are skipped, so that the number in the message is the
            // line's place in the file.
            ++number;
            if (line.empty()) continue;
            if (const auto r = spy_line(line)) {
                c.spied.push_back(*r);
            } else {
                std::cerr << "kesh: "
                          << fill(TE("%1$s: line %2$s: not a spies' report, left out"),
                                  {spies_path(), std::to_string(number)})
                          << '\n';
            }
        }
        if (file->too_long || !file->refused.empty())
            std::cerr << "kesh: " << fill(TE("%1$s: damaged, read only in part"), {spies_path()}) << '\n';
    }
    // Stable, so that reports of the same turn keep the order in which the file has them.
    std::stable_sort(c.spied.begin(), c.spied.end(),
                     [](const SpyReport& a, const SpyReport& b) { return a.turn < b.turn; });
    return c;
}

// The order matters: the copy is found and read and free names are chosen before any file is
// moved; then the old files go aside, and the new savegame is written last.
int play_again_from(Quantity turn) {
    const std::string save = savegame_path();
    const std::vector<CopyName> names = copy_names();
    const auto chosen =
        std::find_if(names.begin(), names.end(), [&](const CopyName& n) { return n.turn == turn; });
    auto refuse = [&](const std::string& what) {
        std::cerr << "kesh: " << fill(TE("%1$s: %2$s; the game goes on as it was"), {save, what}) << '\n';
        return -1;
    };
    if (chosen == names.end()) return refuse(fill(TE("no copy of turn %1$s"), {std::to_string(turn)}));
    SavedState record{};
    std::string why;
    // The record is held in memory from here on. The chosen copy itself stays in place, as only
    // copies of later turns are moved.
    if (read_savegame_from(chosen->path, record, &why) != 0) return refuse(chosen->path + ": " + why);

    // What goes aside, and where: the first k for which no name is taken.
    std::vector<std::pair<std::string, std::string>> moves;
    const std::string spies = spies_path();
    const bool had_spies = exists(spies);
    // The list is rebuilt for each k, and k is accepted only if every target is free, so that
    // files put aside together share one number. With k = 2 the copy of turn 31 becomes
    // "<savegame>.aside2.test1f", which copy_names no longer finds, because ".test" does not
    // directly follow the savegame's name.
    for (int k = 1; k < 100000; ++k) {
        const std::string aside = save + ".aside" + std::to_string(k);
        moves.clear();
        if (exists(save)) moves.emplace_back(save, aside);
        for (const CopyName& n : names)
            if (n.turn > turn) moves.emplace_back(n.path, aside + ".test" + hex_of(n.turn));
        if (had_spies) moves.emplace_back(spies, spies + ".aside" + std::to_string(k));
        if (std::none_of(moves.begin(), moves.end(), [](const auto& m) { return exists(m.second); })) break;
        if (k == 99999) return refuse(TE("no free name to keep the later turns aside"));
    }
    // Collected before the moves, since the spies' file is then no longer under its own name.
    // Lines that spy_line refuses are not carried over; they remain in the file put aside.
    std::string spies_kept;
    if (had_spies) {
        if (const auto file = read_lines(spies, kSpyLineMax, kSpyLinesMax))
            for (const std::string& line : file->lines)
                if (const auto r = spy_line(line); r && r->turn <= turn) spies_kept += line + "\n";
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // If move i fails, those from i - 1 down to 0 are undone, last first; the savegame has not
        // been written yet at this point.
        if (!move_file(moves[i].first, moves[i].second)) {
            // Put back what was moved, so that the game stays as it was.
            for (std::size_t j = i; j-- > 0;)
                move_file(moves[j].second, moves[j].first);
            return refuse(fill(TE("%1$s: cannot be kept aside"), {moves[i].first}));
        }
    }
    if (had_spies && !spies_kept.empty()) write_file_replace(spies, spies_kept);
    // The copy's lines become the savegame's: one blank between value and check becomes two.
    std::string text;
    // The check is computed from the value and its slot number, so the lines must be written in
    // slot order from 0.
    for (int i = 0; i < kSavedSlots; ++i)
        text += std::to_string(record[static_cast<std::size_t>(i)]) + "  " +
                std::to_string(line_check(record[static_cast<std::size_t>(i)], i)) + "\n";
    if (!write_file_replace(save, text)) {
        for (std::size_t j = moves.size(); j-- > 0;)
            move_file(moves[j].second, moves[j].first);
        return refuse(TE("the savegame cannot be written"));
    }
    return 0;
}

}  // namespace kesh
