// SPDX-License-Identifier: GPL-3.0-or-later
// The clauses file, then one news record's fields expanded against it: the input is the file, a NUL,
// then the fields one a line.
#include "conflict/clauses.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto in = kesh::fuzz::parts(data, size, 2);
    kesh::fuzz::write_bytes("clauses/actions.clauses", in[0]);
    (void)kesh::load_clauses();
    std::vector<std::string> fields;
    for (std::string_view line : kesh::split_lines(in[1]))
        fields.emplace_back(line);
    (void)kesh::expand_clause(fields);
    if (fields.size() > static_cast<std::size_t>(kesh::kNewsFields)) fields.resize(kesh::kNewsFields);
    fields.resize(kesh::kNewsFields);  // as the news reader passes them
    (void)kesh::expand_clause(fields);
    return 0;
}
