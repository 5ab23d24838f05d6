// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"

#include <libintl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <clocale>
#include <cstdlib>
#include <string>

#include "common/czech.h"

#ifndef KESH_LOCALEDIR
#define KESH_LOCALEDIR "/usr/share/locale"
#endif

namespace kesh {

namespace {

bool g_translated = false;
int g_generation = 0;

bool set_and_not_empty(const char* v) {
    return v && *v;
}

bool c_locale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// gettext's plural forms take an unsigned count; the game's numbers are signed and may be huge.
unsigned long plural_count(Quantity n) {
    if (n < 0) n = n == INT64_MIN ? INT64_MAX : -n;
    return static_cast<unsigned long>(n);
}

}  // namespace

bool translated() {
    return g_translated;
}

int language_generation() {
    return g_generation;
}

const char* translate(const char* utf8, const char* cz) {
    // An empty key would give the catalogue's header.
    if (!g_translated || !utf8 || !*utf8) return cz;
    return dgettext(kTextDomain, utf8);
}

const char* translate_n(Quantity n, const Text& one, const Text& few, const Text& many) {
    if (!g_translated) return by_count(n, one.cz, few.cz, many.cz);
    const char* t = dngettext(kTextDomain, one.utf8, few.utf8, plural_count(n));
    // Not in the catalogue: the Czech source with its own three forms.
    if (t == one.utf8 || t == few.utf8) return by_count(n, one.utf8, few.utf8, many.utf8);
    return t;
}

const char* translate_message(const char* english) {
    if (!g_translated || !english || !*english) return english;
    return dgettext(kTextDomain, english);
}

const char* translate_context(const char* context, const char* utf8) {
    if (!g_translated || !utf8 || !*utf8) return utf8;
    // gettext keeps a text under a context as context, EOT, text.
    std::string key = std::string(context) + '\004' + utf8;
    const char* t = dgettext(kTextDomain, key.c_str());
    return t == key.c_str() ? utf8 : t;
}

std::string chosen_language(const char* option, const language_environment& env) {
    if (option) return option;
    const char* locale = set_and_not_empty(env.lc_all)        ? env.lc_all
                         : set_and_not_empty(env.lc_messages) ? env.lc_messages
                         : set_and_not_empty(env.lang)        ? env.lang
                                                              : nullptr;
    if (!locale || c_locale(locale)) return {};
    if (set_and_not_empty(env.language)) return env.language;
    return locale;
}

language_environment current_language_environment() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

bool valid_language_code(std::string_view code) {
    if (code.empty() || code.size() > 128) return false;
    bool element_start = true;
    for (char c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c == ':') {
            element_start = true;
            continue;
        }
        // No element may climb out of the catalogue folder or name a hidden one.
        if (element_start && !letter) return false;
        if (!letter && c != '_' && c != '@' && c != '.' && c != '-') return false;
        element_start = false;
    }
    return true;
}

bool use_language(const std::string& language, const std::string& catalogues) {
    ++g_generation;
    g_translated = false;
    if (!valid_language_code(language)) return false;
    // gettext reads LANGUAGE only while the messages' locale is not C; C.UTF-8 is always there and
    // needs no locale of the chosen language installed, since the game draws its texts itself.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kTextDomain, catalogues.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    textdomain(kTextDomain);
    // A list is taken in its order, and Czech in it is the game's own texts: gettext alone would pass
    // over Czech (no catalogue) to the next language.
    std::string_view rest = language;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string one(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (one.empty()) continue;
        if (one == "cs" || one.starts_with("cs_") || one.starts_with("cs.") || one.starts_with("cs@"))
            return false;
        setenv("LANGUAGE", one.c_str(), 1);
        // A catalogue found has a header under the empty key.
        const char* header = dgettext(kTextDomain, "");
        if (header && *header) {
            g_translated = true;
            return true;
        }
    }
    return false;
}

std::string catalogue_folder() {
    struct stat st {};
    if (::stat("locale", &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string cwd(4096, '\0');
        if (::getcwd(cwd.data(), cwd.size())) return std::string(cwd.c_str()) + "/locale";
    }
    return KESH_LOCALEDIR;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        std::size_t j = i + 1;
        if (pattern[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        std::size_t index = next;
        std::size_t k = j;
        std::size_t n = 0;
        while (k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9' && n < 100)
            n = n * 10 + static_cast<std::size_t>(pattern[k++] - '0');
        if (k > j && k + 1 < pattern.size() && pattern[k] == '$' && pattern[k + 1] == 's' && n >= 1) {
            index = n - 1;
            i = k + 1;
        } else if (pattern[j] == 's') {
            ++next;
            i = j;
        } else {
            out.push_back('%');
            continue;
        }
        if (index < values.size()) out.append(values.begin()[index]);
    }
    return out;
}

std::string shown_utf8(std::string_view text) {
    if (!g_translated) return to_utf8(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // SDL_ttf 2.0 draws the basic plane only: a four-byte sequence is shown as one '?'.
        if ((b & 0xF8) == 0xF0 && i + 4 <= text.size()) {
            bool whole = true;
            for (std::size_t k = 1; k < 4; ++k)
                whole = whole && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (whole) {
                out.push_back('?');
                i += 4;
                continue;
            }
        }
        const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
        bool ok = len != 0 && i + len <= text.size() && !(len == 2 && b < 0xC2);
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace kesh
