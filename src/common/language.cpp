// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "common/czech.h"
#include "common/files.h"

namespace kesh {

namespace {

bool g_translated = false;
int g_generation = 0;
const catalogue* g_catalogue = nullptr;
// Every catalogue used stays loaded for the whole run, as gettext keeps its own: a text looked up may
// still be held when the language changes (the tests draw in each language). One read again with the
// same bytes is the one already held.
std::vector<std::unique_ptr<const catalogue>> g_loaded;

const catalogue* keep(std::unique_ptr<const catalogue> c) {
    for (const auto& held : g_loaded) {
        if (held->bytes() == c->bytes()) return held.get();
    }
    g_loaded.push_back(std::move(c));
    return g_loaded.back().get();
}

// An empty translation is none, as in a .po file.
const char* found(const char* t) {
    return t && *t ? t : nullptr;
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

const char* translate(const char* utf8) {
    // An empty key would give the catalogue's header.
    if (!g_translated || !utf8 || !*utf8) return utf8;
    const char* t = found(g_catalogue->find(utf8));
    return t ? t : utf8;
}

const char* translate_n(Quantity n, const Text& one, const Text& few, const Text& many) {
    if (!g_translated) return by_count(n, one.utf8, few.utf8, many.utf8);
    const char* t = found(g_catalogue->find_plural(one.utf8, plural_count(n)));
    // Not in the catalogue: the Czech source with its own three forms.
    return t ? t : by_count(n, one.utf8, few.utf8, many.utf8);
}

const char* translate_message(const char* english) {
    if (!g_translated || !english || !*english) return english;
    const char* t = found(g_catalogue->find(english));
    return t ? t : english;
}

const char* translate_context(const char* context, const char* utf8) {
    if (!g_translated || !utf8 || !*utf8) return utf8;
    // A catalogue keeps a text under a context as context, EOT, text.
    std::string key = std::string(context) + '\004' + utf8;
    const char* t = found(g_catalogue->find(key));
    return t ? t : utf8;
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

namespace {

// The names gettext tries for a locale name language[_territory][.codeset][@modifier], most specific
// first: with the modifier before without, then the territory, the codeset as written and normalised
// (lowercase letters and digits, "utf8" for "UTF-8").
std::vector<std::string> catalogue_names(const std::string& locale) {
    std::string rest = locale, modifier, codeset, territory;
    if (const std::size_t at = rest.find('@'); at != std::string::npos) {
        modifier = rest.substr(at);
        rest.resize(at);
    }
    if (const std::size_t dot = rest.find('.'); dot != std::string::npos) {
        codeset = rest.substr(dot);
        rest.resize(dot);
    }
    if (const std::size_t bar = rest.find('_'); bar != std::string::npos) {
        territory = rest.substr(bar);
        rest.resize(bar);
    }
    std::string normal;
    bool digits_only = true;
    for (char c : codeset.empty() ? std::string() : codeset.substr(1)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) normal.push_back(c);
        if (c >= 'A' && c <= 'Z') normal.push_back(static_cast<char>(c - 'A' + 'a'));
        digits_only = digits_only && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    if (!normal.empty()) normal.insert(0, digits_only ? ".iso" : ".");
    std::vector<std::string> names;
    for (int mask = 15; mask >= 0; --mask) {
        const bool m = mask & 8, t = mask & 4, c = mask & 2, n = mask & 1;
        if ((m && modifier.empty()) || (t && territory.empty()) || (c && codeset.empty()) ||
            (n && (normal.empty() || normal == codeset)) || (c && n))
            continue;
        names.push_back(rest + (t ? territory : "") + (c ? codeset : n ? normal : "") + (m ? modifier : ""));
    }
    return names;
}

}  // namespace

bool use_language(const std::string& language, const std::string& catalogues) {
    ++g_generation;
    g_translated = false;
    g_catalogue = nullptr;
    // A list is taken in its order, and Czech in it is the game's own texts: gettext alone would pass
    // over Czech (no catalogue) to the next language. An element that is no language name is passed
    // over, as gettext passes over it.
    std::string_view rest = language;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string one(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (one.empty() || !valid_language_code(one)) continue;
        if (one == "cs" || one.starts_with("cs_") || one.starts_with("cs.") || one.starts_with("cs@"))
            return false;
        for (const std::string& name : catalogue_names(one)) {
            const std::string path = catalogues + "/" + name + "/LC_MESSAGES/" + kTextDomain + ".mo";
            if (!path_taken(path)) continue;
            // A catalogue that fails its checks is refused whole, and the game speaks its own language.
            std::string why;
            auto c = read_catalogue(path, &why);
            if (!c) {
                std::cerr << "kesh: "
                          << fill(TE("%1$s: %2$s; the catalogue is refused, the game goes on in Czech"),
                                  {path, why})
                          << '\n';
                return false;
            }
            g_catalogue = keep(std::move(c));
            g_translated = true;
            return true;
        }
    }
    return false;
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

}  // namespace kesh
