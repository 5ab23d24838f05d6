// SPDX-License-Identifier: GPL-3.0-or-later
// The savegame, read and restored as loading a game does. The checks stop most edits at the first
// damaged value, so the numbers of the input are also saved again with honest checks and loaded, which
// lets any value reach the restore.
#include <charconv>

#include "fuzz_support.h"
#include "realm/realm.h"
#include "storage/savegame.h"
#include "turn/economy.h"
#include "world/world.h"

namespace {

void load_and_restore() {
    (void)kesh::read_savegame(kesh::saved_state());
    kesh::restore_state();
    kesh::flatten_state();
    // The dragons' growth draws once per dragon: the first place where a restored count costs time.
    (void)kesh::dragon_growth();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    kesh::fuzz::load_shipped_rules();
    kesh::realm().player_name.set("Hrac");
    kesh::realm().realm_name.set("Kraj");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesh::reset_game_state();

    const std::string text = kesh::fuzz::as_string(data, size);
    kesh::fuzz::write_bytes(kesh::savegame_path(), text);
    load_and_restore();

    // Every first number of a line, as a value with its honest check.
    std::string honest;
    int slot = 0;
    for (std::string_view line : kesh::split_lines(text)) {
        if (slot == kesh::kSavedSlots) break;
        std::int64_t v = 0;
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) continue;
        auto r = std::from_chars(line.data() + start, line.data() + line.size(), v);
        if (r.ec != std::errc()) continue;
        honest += std::to_string(v) + "  " + std::to_string(kesh::line_check(v, slot)) + "\n";
        ++slot;
    }
    for (; slot < kesh::kSavedSlots; ++slot)
        honest += "0  " + std::to_string(kesh::line_check(0, slot)) + "\n";
    kesh::fuzz::write_bytes(kesh::savegame_path(), honest);
    load_and_restore();
    return 0;
}
