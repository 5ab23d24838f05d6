// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the program starts in, and from which folder of catalogues: the command line and the
// environment, read as gettext programs read them. common/language.h then speaks it.
#pragma once

#include <string>

namespace kesh {

// The language gettext programs would choose: `option` (kesh --lang) when given, otherwise LANGUAGE
// (unless the locale is C or POSIX, as gettext ignores it then), LC_ALL, LC_MESSAGES, LANG, the first that
// is set and not empty. Empty: Czech. The values are those of the environment, null when unset.
struct language_environment {
    const char* language = nullptr;
    const char* lc_all = nullptr;
    const char* lc_messages = nullptr;
    const char* lang = nullptr;
};
std::string chosen_language(const char* option, const language_environment& env);
language_environment current_language_environment();

// The folder of the catalogues: "locale" in the working directory when the data tree there has one
// (the build stages it), otherwise the installed one.
std::string catalogue_folder();

}  // namespace kesh
