// SPDX-License-Identifier: GPL-3.0-or-later
// The three name files: the input is the last pair, a NUL, the player list, a NUL, the realm list.
#include "fuzz_support.h"
#include "realm/realm.h"
#include "storage/names.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = kesh::fuzz::parts(data, size, 3);
    kesh::fuzz::write_bytes("temp/plare.temp", files[0]);
    kesh::fuzz::write_bytes("temp/playerlist.temp", files[1]);
    kesh::fuzz::write_bytes("temp/realmlist.temp", files[2]);
    kesh::load_last_names();
    kesh::load_known_names();
    (void)kesh::suggest_player_name();
    (void)kesh::suggest_realm_name();
    // What the name screens do with a half-typed name.
    const std::string player = kesh::realm().player_name.get();
    (void)kesh::suggest_rest(player.substr(0, player.size() / 2), kesh::known_players());
    (void)kesh::suggest_rest("", kesh::known_realms());
    return 0;
}
