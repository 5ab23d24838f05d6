// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <iostream>

#include "common/language.h"
#include "screens/screen_table.h"
#include "shell/app.h"
#include "shell/display.h"
#include "shell/language_choice.h"

int main(int argc, char** argv) {
    kesh::install_screens();
    const kesh::options_reading r =
        kesh::read_options(argc, argv, std::getenv("KESH_SCALE"), std::getenv("KESH_FULLSCREEN"));
    if (r.outcome == kesh::options_outcome::help) {
        std::cout << kesh::usage_text();
        return 0;
    }
    if (r.outcome == kesh::options_outcome::version) {
        std::cout << "kesh " KESH_VERSION "\n";
        return 0;
    }
    if (r.outcome == kesh::options_outcome::error) {
        // A usage error, as command-line programs report one.
        std::cerr << r.message << "\n(kesh --help lists the options)\n";
        return 2;
    }
    // The launcher asks whether the command line is good before it makes the player's folder.
    if (const char* check = std::getenv("KESH_CHECK_OPTIONS"); check && *check) return 0;
    if (const std::string why = kesh::display_refusal(std::getenv("DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
        !why.empty()) {
        std::cerr << why << '\n';
        return 1;  // as when the display does not answer (init_video)
    }
    kesh::set_display_options(r.options);
    const bool spoken =
        kesh::use_language(kesh::chosen_language(r.language_given ? r.language.c_str() : nullptr,
                                                 kesh::current_language_environment()),
                           kesh::catalogue_folder());
    if (r.language_given)
        if (const std::string note = kesh::language_note(r.language, spoken, kesh::catalogue_folder());
            !note.empty())
            std::cerr << note << '\n';
    return kesh::run_program();
}
