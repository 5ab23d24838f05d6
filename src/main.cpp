// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <iostream>

#include "common/language.h"
#include "shell/app.h"
#include "shell/display.h"

int main(int argc, char** argv) {
    const kesh::options_reading r =
        kesh::read_options(argc, argv, std::getenv("KESH_SCALE"), std::getenv("KESH_FULLSCREEN"));
    if (r.outcome == kesh::options_outcome::help) {
        std::cout << kesh::usage_text();
        return 0;
    }
    if (r.outcome == kesh::options_outcome::error) {
        // Refused like a failed start-up.
        std::cerr << r.message << "\n(kesh --help lists the options)\n";
        return -1;
    }
    kesh::set_display_options(r.options);
    kesh::use_language(kesh::chosen_language(r.language_given ? r.language.c_str() : nullptr,
                                             kesh::current_language_environment()),
                       kesh::catalogue_folder());
    return kesh::run_program();
}
