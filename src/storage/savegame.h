// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-state record and the savegame games/<player>.<realm>.save with its per-turn copies.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kesh {

inline constexpr int kSavedSlots = 128;
using SavedState = std::array<std::int64_t, kSavedSlots>;

// Where the realm's counters stand in the record (each block in the order of its enum), for readers of
// the per-turn copies.
namespace saved_slots {
inline constexpr int DRAGONS = 0;
inline constexpr int ARMY = 12;
inline constexpr int BUILDINGS = 22;
inline constexpr int PEOPLE = 30;
inline constexpr int GOODS = 53;
inline constexpr int TURN = 76;
}  // namespace saved_slots

SavedState& saved_state();
void flatten_state();
void restore_state();

std::string savegame_path();
int write_savegame(const SavedState& record);
int write_game_over();
int read_savegame(SavedState& record);
// The same reader over any file (a per-turn copy reads the same way); on -1, *why says which line of the
// file stopped it and why.
int read_savegame_from(const std::string& path, SavedState& record, std::string* why = nullptr);
// Moves a savegame that reading refused out of the way of the next save, to the first free name of the
// savegame's name + ".refused", ".refused.1", ... (never over anything, a link as the link itself), with
// one line on the standard error stream: it may be one byte from good. A missing file and the
// end-of-game marker are left alone.
void set_aside_refused_savegame();
// What a save achieved: the savegame, and its per-turn copy after it, each written or not (each failure
// is said on the standard error stream). The copy is not tried when the savegame failed.
struct save_outcome {
    bool save = false;
    bool copy = false;
    bool whole() const { return save && copy; }
};
save_outcome save_game();  // flatten, then write
int load_game();           // read, restore whatever the read gave; the reader's result

}  // namespace kesh
