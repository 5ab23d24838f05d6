// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/savegame.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/files.h"
#include "common/language.h"
#include "realm/realm.h"
#include "realm/rules.h"

namespace kesh {

namespace {

// What the savegame holds once its game has ended.
constexpr std::string_view kGameOver = "GAME OVER";

// The end-of-game marker, with or without a line end after it: the reader and the putting aside take
// the same files for it.
bool game_over(std::string_view text) {
    const std::vector<std::string> lines = split_lines(text);
    return lines.size() == 1 && lines[0] == kGameOver;
}

// A line holds a value and its check, far below this; the values fill 128 lines, and one more is read
// as before (a last line beyond them was always ignored).
constexpr std::size_t kSaveLineMax = 256;
constexpr std::size_t kSaveLinesRead = kSavedSlots + 1;

// The longest line: a value and its check of 20 characters each, two blanks and the line end.
constexpr std::size_t kSaveLineLongest = 20 + 2 + 20 + 1;

// One line on the standard error stream for a file that could not be written (errno says why): -1.
int not_saved(const std::string& path, std::string_view kept) {
    std::cerr << "kesh: " << fill(TE("%1$s: not saved (%2$s); %3$s"), {path, std::strerror(errno), kept})
              << '\n';
    return -1;
}

}  // namespace

std::string savegame_path() {
    std::string name = realm().player_name.get();
    name += '.';
    name += realm().realm_name.get();
    name += ".save";
    return data_path("games", name);
}

namespace {

save_outcome write_both(const SavedState& record) {
    // Written straight into room for the longest lines, then cut to what they hold; the copy's line is
    // the savegame's with one blank fewer.
    std::string save(kSavedSlots * kSaveLineLongest, '\0');
    std::string copy(save.size(), '\0');
    char* const end = save.data() + save.size();
    char* s = save.data();
    char* c = copy.data();
    for (int i = 0; i < kSavedSlots; ++i) {
        const std::int64_t value = record[static_cast<std::size_t>(i)];
        const char* const v = s;
        s = std::to_chars(s, end, value).ptr;
        c = std::copy(v, static_cast<const char*>(s), c);
        *s++ = ' ';
        *s++ = ' ';
        *c++ = ' ';
        const char* const check = s;
        s = std::to_chars(s, end, line_check(value, i)).ptr;
        *s++ = '\n';
        c = std::copy(check, static_cast<const char*>(s), c);
    }
    save.resize(static_cast<std::size_t>(s - save.data()));
    copy.resize(static_cast<std::size_t>(c - copy.data()));
    // Both are replaced whole, so that a failed write leaves the previous save readable. A save that
    // cannot be written is said, and the turn goes on. The per-turn copy is named by the savegame's
    // name, ".test" and the turn in lowercase hexadecimal.
    const std::string path = savegame_path();
    char hex[24];
    std::snprintf(hex, sizeof hex, ".test%llx", static_cast<unsigned long long>(realm().turn));
    save_outcome w;
    w.save = write_file_replace(path, save);
    if (!w.save) {
        not_saved(path, TE("the previous savegame is kept"));
        return w;
    }
    w.copy = write_file_replace(path + hex, copy);
    if (!w.copy) not_saved(path + hex, TE("the savegame itself is saved"));
    return w;
}

}  // namespace

int write_savegame(const SavedState& record) {
    return write_both(record).whole() ? 0 : -1;
}

int write_game_over() {
    const std::string path = savegame_path();
    if (!write_file_replace(path, kGameOver)) return not_saved(path, TE("the finished game is not marked"));
    return 0;
}

int read_savegame(SavedState& record) {
    return read_savegame_from(savegame_path(), record);
}

int read_savegame_from(const std::string& path, SavedState& record, std::string* why) {
    auto fail = [&](std::string what) {
        if (why) *why = std::move(what);
        return -1;
    };
    // The record needs its first lines only; a huge file is never read whole.
    const auto file = read_lines(path, kSaveLineMax, kSaveLinesRead);
    if (!file) return fail(TE("cannot be read"));
    if (!file->refused.empty()) return fail(file->refused);
    if (file->too_long)
        return fail(fill(TE("a line is longer than %1$s characters"), {std::to_string(kSaveLineMax)}));
    std::string text;
    for (const std::string& line : file->lines)
        text.append(line).push_back('\n');
    if (game_over(text)) return fail(TE("line 1: GAME OVER, the game was won or lost and cannot be resumed"));
    std::istringstream in(text);
    for (int i = 0; i < kSavedSlots; ++i) {
        in >> std::ws;
        if (in.eof())
            return fail(fill(TE("ends after %1$s of the %2$s values"),
                             {std::to_string(i), std::to_string(kSavedSlots)}));
        const std::string line = std::to_string(line_at(text, static_cast<std::size_t>(in.tellg())));
        // The line and the slot, in the sentence that says what is wrong with them.
        const auto where = [&](const char* pattern) { return fill(pattern, {line, std::to_string(i)}); };
        std::int64_t value = 0;
        std::int64_t check = 0;
        if (!(in >> value)) return fail(where(TE("line %1$s (slot %2$s): no whole number value")));
        record[static_cast<std::size_t>(i)] = value;
        if (!(in >> check))
            return fail(where(TE("line %1$s (slot %2$s): no whole number check after the value")));
        // Compared the way the rules files compare their checks: through double precision.
        if (trunc_i64(static_cast<double>(check)) != line_check(value, i))
            return fail(where(TE("line %1$s (slot %2$s): the check number does not match the value")));
    }
    return 0;
}

void set_aside_refused_savegame() {
    const std::string path = savegame_path();
    std::string why;
    // The marker with a line end after it, and a byte more, so that a longer text is not taken for it.
    const auto head = read_head(path, kGameOver.size() + 3, &why);
    if (head && game_over(*head)) return;  // a finished game, nothing to keep
    if (!head && !path_taken(path)) return;
    // A folder or a pipe in its place goes aside too, so that the new game can save under the name; a
    // link goes aside as the link, whatever it leads to.
    const std::string what = head ? TE("damaged") : why;
    if (const auto aside = move_aside(path, ".refused")) {
        std::cerr << "kesh: " << fill(TE("%1$s: %2$s, kept as %3$s; a new game starts"), {path, what, *aside})
                  << '\n';
    } else {
        std::cerr << "kesh: "
                  << fill(TE("%1$s: %2$s, and cannot be kept aside (%3$s); a new game starts"),
                          {path, what, std::strerror(errno)})
                  << '\n';
    }
}

save_outcome save_game() {
    flatten_state();
    return write_both(saved_state());
}

int load_game() {
    const int result = read_savegame(saved_state());
    restore_state();
    return result;
}

}  // namespace kesh
