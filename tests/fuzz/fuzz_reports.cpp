// SPDX-License-Identifier: GPL-3.0-or-later
// The turn's news file and home report, the news expanded with the shipped clauses. The input is the
// news file, a NUL, then the home report.
#include "conflict/clauses.h"
#include "fuzz_support.h"
#include "realm/realm.h"
#include "storage/reports.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    if (kesh::load_clauses_from(std::string(KESH_SOURCE_DIR) + "/data/actions.clauses") != 0) std::abort();
    kesh::realm().player_name.set("Hrac");
    kesh::realm().realm_name.set("Kraj");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = kesh::fuzz::parts(data, size, 2);
    kesh::fuzz::write_bytes(kesh::news_path(), files[0]);
    kesh::fuzz::write_bytes(kesh::home_path(), files[1]);
    // The news screen reads the records once and expands them as it pages.
    for (const auto& record : kesh::read_news_records())
        (void)kesh::expand_clause(record);
    (void)kesh::read_home();
    return 0;
}
