// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled catalogue, checked by the game's own reader, and when it passes every text looked up with
// a few counts through its plural rule.
#include "common/catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto c = kesh::catalogue::parse(kesh::fuzz::as_string(data, size), nullptr);
    if (!c) return 0;
    for (const char* source : {"", "Nová hra", " tah"}) {
        (void)c->find(source);
        for (std::uint64_t n : {0ull, 1ull, 5ull, 21ull, ~0ull})
            (void)c->find_plural(source, n);
    }
    return 0;
}
