// SPDX-License-Identifier: GPL-3.0-or-later
// The two rules files: the input is the buildings file, a NUL, then the units file.
#include "fuzz_support.h"
#include "realm/rules.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = kesh::fuzz::parts(data, size, 2);
    kesh::fuzz::write_bytes("constdata/buildings.const", files[0]);
    kesh::fuzz::write_bytes("constdata/units.const", files[1]);
    if (kesh::load_rules() == 0) {
        // What world init does next with the tables.
        for (const char* prefix : kesh::kUnitKeyPrefixes)
            for (const char* suffix : kesh::kUnitFieldSuffixes)
                (void)kesh::cost_bits(kesh::unit_value(std::string(prefix) + suffix));
    }
    return 0;
}
