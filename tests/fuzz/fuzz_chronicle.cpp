// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle's readers: the spies' file and two per-turn copies of the savegame, then playing again
// from the earlier one. The input is the spies' file, a NUL, the copy of turn 2, a NUL, the copy of turn 3.
#include <filesystem>

#include "fuzz_support.h"
#include "realm/realm.h"
#include "storage/chronicle.h"
#include "storage/savegame.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    kesh::realm().player_name.set("Hrac");
    kesh::realm().realm_name.set("Kraj");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const char* dir : {"games", "gamedata"}) {
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
    }
    const auto files = kesh::fuzz::parts(data, size, 3);
    const std::string save = kesh::savegame_path();
    kesh::fuzz::write_bytes(kesh::spies_path(), files[0]);
    kesh::fuzz::write_bytes(save + ".test2", files[1]);
    kesh::fuzz::write_bytes(save + ".test3", files[2]);
    (void)kesh::read_chronicle();
    (void)kesh::play_again_from(2);
    (void)kesh::read_chronicle();
    return 0;
}
