// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/language_choice.h"

#include <unistd.h>

#include <sys/stat.h>
#include <cstdlib>
#include <string_view>

#ifndef KESH_LOCALEDIR
#define KESH_LOCALEDIR "/usr/share/locale"
#endif

namespace kesh {

namespace {

bool set_and_not_empty(const char* v) {
    return v && *v;
}

bool c_locale(std::string_view name) {
    // The dot matters: "C.UTF-8" counts as the C locale, while "cs_CZ.UTF-8" does not.
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

std::string chosen_language(const char* option, const language_environment& env) {
    // An option that is given but empty still decides; the environment is then not read.
    if (option) return option;
    const char* locale = set_and_not_empty(env.lc_all)        ? env.lc_all
                         : set_and_not_empty(env.lc_messages) ? env.lc_messages
                         : set_and_not_empty(env.lang)        ? env.lang
                                                              : nullptr;
    // Tested before LANGUAGE, so LANGUAGE=de with LANG=C, or with no locale set, gives the empty
    // result.
    if (!locale || c_locale(locale)) return {};
    if (set_and_not_empty(env.language)) return env.language;
    return locale;
}

language_environment current_language_environment() {
    // The pointers belong to the environment; a later setenv may invalidate them.
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::string catalogue_folder() {
    struct stat st {};
    if (::stat("locale", &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string cwd(4096, '\0');
        // c_str() ends the 4096-byte buffer at getcwd's terminator; a longer path fails and leaves
        // KESH_LOCALEDIR.
        if (::getcwd(cwd.data(), cwd.size())) return std::string(cwd.c_str()) + "/locale";
    }
    return KESH_LOCALEDIR;
}

}  // namespace kesh
