// SPDX-License-Identifier: GPL-3.0-or-later
// The realm's history from the per-turn copies of its savegame (games/<player>.<realm>.save.test<hex>),
// with what the player's spies found out about the enemy (gamedata/<player>.<realm>.spied, one line per
// report: the turn, the report's key and its numbers), and playing again from the start of an earlier turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "conflict/actions.h"
#include "storage/savegame.h"

namespace kesh {

struct ChronicleCopy {
    Quantity turn = 0;  // the turn the copy starts (its name's number)
    std::string path;
    SavedState record{};
};
struct ChronicleGap {
    Quantity turn = 0;
    std::string path;
    std::string why;
};
// One report of the player's spies: the enemy's army (riders and goblins) or its goods.
struct SpyReport {
    Quantity turn = 0;
    bool army = false;
    Quantity riders = 0, goblins = 0, goods = 0;
};
struct Chronicle {
    std::vector<ChronicleCopy> copies;  // by turn, the readable ones
    std::vector<ChronicleGap> damaged;  // copies that failed their reading, left out
    std::vector<SpyReport> spied;       // by turn
};

// Reads every copy of the current names' savegame; one line on the standard error stream for each
// damaged copy (and spies' line), which is left out.
Chronicle read_chronicle();

std::string spies_path();
// Appends the findings of the player's successful spies among a turn's records.
void note_spy_reports(const news_records& records, Quantity turn);

// Plays again from the start of `turn`: that copy becomes the savegame and is loaded; the savegame it
// replaces and the copies of later turns are kept aside as <savegame>.aside<k> and
// <savegame>.aside<k>.test<hex> (k the first number free for all of them), the spies' file as
// <spies file>.aside<k> with the reports up to `turn` kept in the file. Nothing is deleted or
// overwritten. 0, or -1 (nothing changed, a line on the standard error stream) when the copy cannot be
// read or a file cannot be moved.
int play_again_from(Quantity turn);

}  // namespace kesh
