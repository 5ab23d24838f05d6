// SPDX-License-Identifier: GPL-3.0-or-later
// Paths and files. The game reads and writes below its working directory; one helper builds every path.
// Every file is opened and closed within one call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

// "games" + "Hrac.Kraj.save" -> "games/Hrac.Kraj.save".
std::string data_path(std::string_view dir, std::string_view file);

// Bounds of the files the game reads, each far beyond what its kind of file holds, so that a huge file
// (or one that never ends) is refused instead of filling the memory. A reader stops at its bound.
inline constexpr std::size_t kFileBytesMax = 64u << 20;     // any file without a bound of its own
inline constexpr std::size_t kPictureBytesMax = 32u << 20;  // a 768 x 512 picture, however encoded
inline constexpr std::size_t kFontBytesMax = 32u << 20;
inline constexpr std::size_t kIconBytesMax = 1u << 20;
inline constexpr std::size_t kRulesBytesMax = 1u << 20;
inline constexpr std::size_t kClausesBytesMax = 4u << 20;
inline constexpr std::size_t kNewsBytesMax = 16u << 20;

// The whole file, or nothing when it cannot be read, is not a regular file (a folder, a pipe, a device)
// or holds more than max_bytes: *why says which. A file larger than that is refused by its size before
// anything is read, and the reading stops after max_bytes + 1 bytes whatever the size said.
std::optional<std::string> read_file(const std::string& path, std::string* why = nullptr,
                                     std::size_t max_bytes = kFileBytesMax);
// The file's first max_bytes (all of a shorter one), with the checks of read_file.
std::optional<std::string> read_head(const std::string& path, std::size_t max_bytes,
                                     std::string* why = nullptr);
// The whole of what the path names, waiting on it as it must (a pipe until its writer is done), within
// max_bytes; nothing when it cannot be opened or read, or holds more. For the pictures only, which a
// test may hand over through a pipe: the game's own files are read with read_file, which never waits.
std::optional<std::string> read_stream(const std::string& path, std::string* why = nullptr,
                                       std::size_t max_bytes = kPictureBytesMax);
// Whether anything stands at the path, a link to nothing included.
bool path_taken(const std::string& path);
// Moves what stands at path (a link as the link itself) to the first free name of path + suffix,
// path + suffix + ".1", ".2", ...: never over anything. The name taken, or nothing (errno says why) when
// it cannot be moved.
std::optional<std::string> move_aside(const std::string& path, std::string_view suffix);

// A file read line by line within bounds, so that a huge or damaged file is never read whole: at most
// max_lines lines (the rest is left unread) of at most max_length characters each (a longer one stops the
// reading), at most max_bytes in all (more counts as too long). Lines are those of split_lines. Nothing
// when the file cannot be opened (missing, say).
struct bounded_lines {
    std::vector<std::string> lines;
    bool too_long = false;   // a line beyond max_length: to be refused like any damaged file
    bool too_large = false;  // more than max_bytes in all: the same
    bool more = false;       // lines beyond max_lines were left unread
    std::string refused;     // not a regular file or a failed read (what, with no lines): damaged too
};
std::optional<bounded_lines> read_lines(const std::string& path, std::size_t max_length,
                                        std::size_t max_lines, std::size_t max_bytes = kFileBytesMax);

// Replaces the file whole: writes a temporary file in the same folder and renames it over the old one, so
// that a crash or a full disk leaves the previous file intact (and no temporary). Returns false when
// nothing was replaced, with errno telling why.
bool write_file_replace(const std::string& path, std::string_view content);

// Removes from the folder the temporary files that a replacing write leaves when the game is killed
// between writing and renaming: one of the game's own files (".save", ".save.test<hex>", ".news",
// ".home", ".temp", ".spied") + ".tmp<PID>", of a process that no longer runs. Nothing else is touched. Returns
// how many were removed.
int remove_stale_temporaries(const std::string& dir);

// Appends (creating the file when missing). Returns false when not all of it reached the file.
bool append_file(const std::string& path, std::string_view content);

// Renames the file; false (errno telling why) when it stays where it was.
bool move_file(const std::string& from, const std::string& to);

// The files that write_file_replace and append_file hold in memory instead of on the disk: path -> bytes.
using memory_files = std::map<std::string, std::string, std::less<>>;
// Sends every replacement and append into *store from now on, where they always succeed; null sends them
// to the disk again. The game always writes to the disk: this is for the benchmark of a turn, since on any
// real folder the kernel's open, write and rename cost more than the turn's own work. Reading, removing
// and renaming files still go to the disk.
void write_files_to(memory_files* store);

// The lines of a text; a carriage return before a line feed is not part of the line, and a last line
// without a line end counts.
std::vector<std::string> split_lines(std::string_view text);

// The line (from 1) on which the byte at offset stands, for readers that say where a file went wrong.
std::size_t line_at(std::string_view text, std::size_t offset);
// A text read from a file, fit to stand in a message: at most 60 characters with "..." after a cut, and
// control characters shown as '?', so that a damaged file cannot print a line of megabytes.
std::string excerpt(std::string_view text);

// Appends v in decimal, as std::to_string writes it, with no string of its own.
void append_decimal(std::string& out, std::int64_t v);

// Keeps only the characters the name editor accepts (ASCII letters, digits, blank), since names become
// parts of paths.
std::string sanitize_name(std::string_view name);

}  // namespace kesh
