#include "storage/reports.h"

#include <vector>

#include "common/files.h"
#include "conflict/clauses.h"
#include "realm/realm.h"

namespace kesh {

namespace {

std::string report_path(std::string_view extension) {
    std::string name = realm().player_name.get();
    name += '.';
    name += realm().realm_name.get();
    name += extension;
    return data_path("gamedata", name);
}

constexpr std::string_view kMarker = "ACTION";

}  // namespace

std::string news_path() {
    return report_path(".news");
}
std::string home_path() {
    return report_path(".home");
}

void write_news(std::optional<std::string_view> text, bool marker, bool fresh) {
    std::string out;
    if (marker) {
        out += '\n';
        out += kMarker;
        out += '\n';
    }
    if (text) out += *text;
    out += '\n';
    // A report that cannot be written is lost silently; the turn goes on.
    if (fresh) {
        write_file_replace(news_path(), out);
    } else {
        append_file(news_path(), out);
    }
}

void write_news_int32(std::int32_t v, bool marker, bool fresh) {
    write_news(std::to_string(v), marker, fresh);
}

void write_news_int64(std::int64_t v, bool marker, bool fresh) {
    write_news(std::to_string(v), marker, fresh);
}

void write_news_bool(bool v, bool marker, bool fresh) {
    write_news(v ? "1" : "0", marker, fresh);
}

std::optional<std::string> read_news(int n) {
    if (n < 1) return std::nullopt;
    const auto text = read_file(news_path());
    if (!text) return std::nullopt;
    const auto lines = split_lines(*text);

    std::size_t at = 0;
    int seen = 0;
    while (at < lines.size() && seen < n) {
        if (lines[at] == kMarker) ++seen;
        ++at;
    }
    if (seen < n) return std::nullopt;

    std::vector<std::string> fields(kNewsFields);
    int count = 0;
    for (; at < lines.size() && count < kNewsFields; ++at) {
        if (lines[at] == kMarker) break;  // the next record's marker
        if (lines[at].empty()) continue;
        fields[static_cast<std::size_t>(count++)] = lines[at];
    }
    return expand_clause(fields);
}

void write_home_flag(bool flag, bool fresh) {
    const std::string_view c = flag ? "1" : "0";
    if (fresh) {
        write_file_replace(home_path(), c);
    } else {
        append_file(home_path(), c);
    }
}

std::optional<std::string> read_home() {
    const auto text = read_file(home_path());
    if (!text || text->empty()) return std::nullopt;
    std::string_view line(*text);
    line = line.substr(0, line.find('\n'));
    if (line.size() < 4) return std::nullopt;
    return std::string(line.substr(0, 5));
}

}  // namespace kesh
