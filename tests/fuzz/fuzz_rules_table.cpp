// SPDX-License-Identifier: GPL-3.0-or-later
// The readable tables (data/*.txt) that become rules files; the text is converted and the result loaded.
#include "fuzz_support.h"
#include "realm/rules.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string table = kesh::fuzz::as_string(data, size);
    std::string error;
    const auto text = kesh::make_rules_text(table, &error);
    if (!text) return 0;
    // A converted table must read back as a rules file record by record (keys may still be missing).
    kesh::fuzz::write_bytes("constdata/buildings.const", *text);
    kesh::fuzz::write_bytes("constdata/units.const", *text);
    (void)kesh::load_rules();
    return 0;
}
