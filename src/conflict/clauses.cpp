// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/clauses.h"

#include <charconv>
#include <iostream>
#include <map>
#include <sstream>

#include "common/cp1250.h"
#include "common/files.h"
#include "common/language.h"

namespace kesh {

namespace {

// Report key + "." + side -> clause text; equal keys keep the order of the file.
std::multimap<std::string, std::string> clause_table;

int fail(const std::string& path, const std::string& what) {
    std::cerr << "kesh: " << path << ": " << what << '\n';
    return -1;
}

// The field number of a placeholder: the whole text a decimal number from 0 to 63.
std::optional<std::size_t> field_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long n = -1;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || p != text.data() + text.size() || n < 0 || n >= kNewsFields) return std::nullopt;
    return static_cast<std::size_t>(n);
}

}  // namespace

void clear_clauses() {
    clause_table.clear();
}

std::size_t clause_count() {
    return clause_table.size();
}

int load_clauses_from(const std::string& path) {
    std::string why;
    if (load_clauses_from(path, &why) == 0) return 0;
    return fail(path, why);
}

int load_clauses_from(const std::string& path, std::string* why) {
    clear_clauses();
    auto refuse = [&](std::string what) {
        if (why) *why = std::move(what);
        return -1;
    };
    std::string unread;
    auto file = read_file(path, &unread, kClausesBytesMax);
    if (!file) return refuse(unread);
    // The file is Windows-1250; its sentences are UTF-8 from here on, as every text shown is.
    const std::string text = to_utf8(*file);
    std::istringstream in(text);
    if (in.get() != '#') return refuse(TE("line 1: does not begin with #"));
    long declared = 0;
    if (!(in >> declared)) return refuse(TE("line 1: no number of clauses after #"));
    std::size_t line_no = line_at(text, static_cast<std::size_t>(in.tellg()));
    std::size_t group_start = 0;
    int c = 0;
    long stored = 0;
    std::string key, line;
    while (std::getline(in, line)) {
        const std::size_t here = line_no++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (c == 0) {
            key = line;
            group_start = here;
        } else if (c == 1) {
            key += '.';
            key += line;
        } else {
            clause_table.emplace(key, line);
            ++stored;
        }
        c = (c + 1) % 3;
    }
    if (c != 0)
        return refuse(fill(TE("line %1$s: the last clause is incomplete (lines not in groups of three)"),
                           {std::to_string(group_start)}));
    if (stored != declared)
        return refuse(fill(TE("line 1: declares %1$s clauses, the file holds %2$s"),
                           {std::to_string(declared), std::to_string(stored)}));
    return 0;
}

int load_clauses() {
    return load_clauses_from(data_path("clauses", "actions.clauses"));
}

std::optional<std::string> expand_clause(const std::vector<std::string>& fields) {
    auto field = [&](std::size_t i) -> std::string_view {
        return i < fields.size() ? std::string_view(fields[i]) : std::string_view();
    };
    std::string key = std::string(field(0)) + "." + std::string(field(1));
    auto it = clause_table.lower_bound(key);
    if (it == clause_table.end() || it->first != key) return std::nullopt;
    // The file holds the Czech sentences; a catalogue gives them in its language under the report key and
    // side, with the same fields and choices.
    const std::string& source = it->second;
    const char* translation = translate_context(key.c_str(), source.c_str());
    // The source itself whole, even past a NUL byte a damaged file may hold.
    const std::string_view t = translation == source.c_str() ? std::string_view(source) : translation;
    std::string out;
    std::size_t i = 0;
    // A sentence whose numbers are all 0 reports nothing ("Murdered: heavy horsemen 0, knights 0.") and is
    // left out, unless one of them is what the player's spies found: an enemy camp or store counted empty
    // is news.
    const bool spies_found = field(1) == "0" && field(2) == "1";
    auto is_finding = [&](std::size_t n) {
        if (!spies_found) return false;
        if (field(0) == "spy_arm") return n == 5 || n == 6;
        if (field(0) == "spy_res") return n == 5;
        return false;
    };
    std::size_t sentence_start = 0;
    bool numbers = false, something = false;
    auto end_sentence = [&] {
        if (numbers && !something) out.erase(sentence_start);
        sentence_start = out.size();
        numbers = something = false;
    };
    // The text from i up to the next c, and i moved past that c; nothing when c does not follow.
    auto upto = [&](char c) -> std::optional<std::string_view> {
        std::size_t end = t.find(c, i);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view part = t.substr(i, end - i);
        i = end + 1;
        return part;
    };
    while (i < t.size()) {
        char ch = t[i++];
        if (ch == '$') {
            auto number = upto('$');
            if (!number) return std::nullopt;
            auto n = field_number(*number);
            if (!n) return std::nullopt;
            out += field(*n);
            numbers = true;
            if (field(*n) != "0" || is_finding(*n)) something = true;
        } else if (ch == '|') {
            auto number = upto('|');
            if (!number) return std::nullopt;
            auto n = field_number(*number);
            if (!n) return std::nullopt;
            std::string_view value = field(*n);
            if (value.empty() || (value[0] != '0' && value[0] != '1')) return std::nullopt;
            auto first = upto('|');
            if (!first) return std::nullopt;
            auto second = upto('|');
            if (!second) return std::nullopt;
            const std::string_view chosen = value[0] == '1' ? *first : *second;
            out += chosen;
            // A choice tells something of its own.
            something = true;
            if (!chosen.empty() && (chosen.back() == '.' || chosen.back() == '!')) end_sentence();
        } else {
            out += ch;
            if ((ch == '.' || ch == '!') && (i == t.size() || t[i] == ' ')) end_sentence();
        }
    }
    end_sentence();
    while (!out.empty() && out.front() == ' ')
        out.erase(0, 1);
    return out;
}

}  // namespace kesh
