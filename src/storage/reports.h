// The turn's news file and home report, gamedata/<player>.<realm>.news and .home.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesh {

std::string news_path();
std::string home_path();

// Opens the news file (afresh when fresh is set), writes an "ACTION" marker line first when marker is set,
// then the text (or nothing) and a line end.
void write_news(std::optional<std::string_view> text, bool marker, bool fresh);
void write_news_int32(std::int32_t v, bool marker, bool fresh);
void write_news_int64(std::int64_t v, bool marker, bool fresh);
void write_news_bool(bool v, bool marker, bool fresh);

// The sentence of record n (from 1), or nothing.
std::optional<std::string> read_news(int n);

void write_home_flag(bool flag, bool fresh);
// The report's first five characters (four when it holds only four), or nothing.
std::optional<std::string> read_home();

}  // namespace kesh
