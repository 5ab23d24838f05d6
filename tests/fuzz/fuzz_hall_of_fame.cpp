// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame file, read and listed as its screen lists it, then one victory added.
#include <filesystem>

#include "fuzz_support.h"
#include "storage/hall_of_fame.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesh::reset_hall_of_fame();
    kesh::fuzz::write_bytes(kesh::hall_of_fame_path(), kesh::fuzz::as_string(data, size));
    (void)kesh::read_hall_of_fame();
    (void)kesh::list_hall_of_fame();
    kesh::add_hall_of_fame_entry(3, 42, "Hrac");
    (void)kesh::list_hall_of_fame();
    // A damaged input is put aside beside the file: the next input starts without it.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("gamedata", ec))
        std::filesystem::remove_all(e.path(), ec);
    return 0;
}
