// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/files.h"
#include "common/language.h"
#include "common/platform.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kesh {

std::string data_path(std::string_view dir, std::string_view file) {
    std::string p(dir);
    p += '/';
    p += file;
    return p;
}

namespace {

// Opens a file for reading without ever waiting on it. Only regular files are read: a pipe in place of a
// game's file would hold the game in open() until some writer came, a folder fails on the first read,
// and a device may never end. -1 when it cannot be opened (missing, say); -2 when it is something else
// than a file. *why tells which.
int open_regular(const std::string& path, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = fill(TE("cannot be read: %1$s"), {std::strerror(errno)});
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why)
            *why = S_ISDIR(st.st_mode) ? TE("a folder, not a file")
                                       : TE("not a regular file (a pipe or a device)");
        ::close(fd);
        return -2;
    }
    return fd;
}

// Reads an open file through a buffer of its own, a character at a time for the line readers.
class fd_reader {
  public:
    explicit fd_reader(int fd) : fd_(fd) {}
    fd_reader(const fd_reader&) = delete;
    fd_reader& operator=(const fd_reader&) = delete;
    ~fd_reader() { ::close(fd_); }

    // The next byte, or -1 at the end or after a failed read.
    int peek() {
        if (at_ == end_ && !fill()) return -1;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    int next() {
        const int c = peek();
        if (c >= 0) ++at_;
        return c;
    }
    // Up to n bytes appended to out; false when the end came first.
    bool append(std::string& out, std::size_t n) {
        while (n > 0 && peek() >= 0) {
            const std::size_t take = std::min(n, end_ - at_);
            out.append(buffer_ + at_, take);
            at_ += take;
            n -= take;
        }
        return n == 0;
    }
    // The read's errno when one failed, else 0.
    int error() const { return error_; }

  private:
    bool fill() {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error_ = errno;
            at_ = 0;
            end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
            return n > 0;
        }
    }

    int fd_;
    char buffer_[1 << 14];
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

}  // namespace

namespace {

std::string larger_than(std::size_t max_bytes) {
    return fill(TE("larger than %1$s bytes"), {std::to_string(max_bytes)});
}

// The bytes of an open file, at most max_bytes (with *over set when there was more); the file is
// closed.
std::optional<std::string> read_open(int fd, std::string* why, std::size_t max_bytes, bool* over = nullptr) {
    fd_reader in(fd);
    std::string text;
    const bool all = !in.append(text, max_bytes) || in.peek() < 0;
    if (in.error()) {
        if (why) *why = fill(TE("cannot be read: %1$s"), {std::strerror(in.error())});
        return std::nullopt;
    }
    if (over) *over = !all;
    return text;
}

// The whole of an open file, or nothing when it holds more than max_bytes; the file is closed.
std::optional<std::string> read_whole(int fd, std::string* why, std::size_t max_bytes) {
    bool over = false;
    auto text = read_open(fd, why, max_bytes, &over);
    if (text && over) {
        if (why) *why = larger_than(max_bytes);
        return std::nullopt;
    }
    return text;
}

// A regular file's size, when fstat tells it.
std::optional<std::uint64_t> size_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

std::optional<std::string> read_file(const std::string& path, std::string* why, std::size_t max_bytes) {
    const int fd = open_regular(path, why);
    if (fd < 0) return std::nullopt;
    // A sparse file of gigabytes is refused by its size, without reading it.
    if (const auto size = size_of(fd); size && *size > max_bytes) {
        ::close(fd);
        if (why) *why = larger_than(max_bytes);
        return std::nullopt;
    }
    return read_whole(fd, why, max_bytes);
}

std::optional<std::string> read_head(const std::string& path, std::size_t max_bytes, std::string* why) {
    const int fd = open_regular(path, why);
    if (fd < 0) return std::nullopt;
    return read_open(fd, why, max_bytes);
}

std::optional<std::string> read_stream(const std::string& path, std::string* why, std::size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = fill(TE("cannot be read: %1$s"), {std::strerror(errno)});
        return std::nullopt;
    }
    // A device (a link to /dev/zero, say) never ends: the reading stops one byte past the bound.
    return read_whole(fd, why, max_bytes);
}

bool path_taken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Where a link's text leads, from the folder the link stands in, without following anything.
std::string link_destination(const std::string& link, const std::string& text) {
    namespace fs = std::filesystem;
    if (!text.empty() && text[0] == '/') return fs::path(text).lexically_normal().string();
    std::error_code ec;
    return (fs::absolute(folder_of(link), ec) / text).lexically_normal().string();
}

std::optional<std::string> read_link(const std::string& path) {
    std::string text(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// A link put aside keeps leading where it led (it stays in the same folder), but never back to the name
// it leaves, which the next file saved there takes: one whose chain of links comes back to its old name
// points at its own new name instead (it stays the loop it was).
bool move_link_aside(const std::string& path, const std::string& aside) {
    namespace fs = std::filesystem;
    const auto text = read_link(path);
    if (!text) return false;
    std::error_code ec;
    const std::string self = fs::absolute(path, ec).lexically_normal().string();
    std::string at = path;
    std::string target = *text;
    for (int hop = 0; hop < 40; ++hop) {
        const auto hop_text = read_link(at);
        if (!hop_text) break;
        const std::string next = link_destination(at, *hop_text);
        if (next == self) {
            target = fs::path(aside).filename().string();
            break;
        }
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        at = next;
    }
    // symlink() never replaces anything.
    if (::symlink(target.c_str(), aside.c_str()) != 0) return false;
    if (::unlink(path.c_str()) != 0) {
        const int why = errno;
        ::unlink(aside.c_str());
        errno = why;
        return false;
    }
    return true;
}

// Moves path to aside only when nothing stands there: false with errno EEXIST when something does.
bool move_without_replacing(const std::string& path, const std::string& aside) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return move_link_aside(path, aside);
    // A second name and then the old one removed: link() never replaces anything.
    if (::link(path.c_str(), aside.c_str()) == 0) {
        if (::unlink(path.c_str()) == 0) return true;
        const int why = errno;
        ::unlink(aside.c_str());
        errno = why;
        return false;
    }
    if (errno == EEXIST) return false;
    // A folder, or a file system without links: renamed when the name is free.
    if (path_taken(aside)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

}  // namespace

std::optional<std::string> move_aside(const std::string& path, std::string_view suffix) {
    const std::string base = path + std::string(suffix);
    for (int n = 0; n < 1000; ++n) {
        std::string aside = base;
        if (n > 0) {
            aside += '.';
            append_decimal(aside, n);
        }
        if (move_without_replacing(path, aside)) {
            // Where the files are kept beyond the disk (the browser's storage), the move is kept too;
            // the old name is forgotten there only once the new one holds the file.
            if (platform_keeps_files()) {
                const std::optional<std::string> content = read_file(aside);
                if (content && keep_file(aside, *content)) forget_file(path);
            }
            return aside;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

std::optional<bounded_lines> read_lines(const std::string& path, std::size_t max_length,
                                        std::size_t max_lines, std::size_t max_bytes) {
    std::string why;
    const int fd = open_regular(path, &why);
    if (fd == -1) return std::nullopt;
    bounded_lines out;
    if (fd < 0) {
        out.refused = why;
        return out;
    }
    fd_reader in(fd);
    std::string line;
    std::size_t bytes = 0;
    while (in.peek() >= 0) {
        if (out.lines.size() == max_lines) {
            out.more = true;
            break;
        }
        int c = in.next();
        // One character more than the bound, for a carriage return before the line feed.
        while (c >= 0 && c != '\n' && line.size() <= max_length && bytes + line.size() <= max_bytes) {
            line.push_back(static_cast<char>(c));
            c = in.next();
        }
        const bool ended = c == '\n' || c < 0;
        if (ended && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > max_length) {
            out.too_long = true;
            break;
        }
        bytes += line.size() + (c == '\n' ? 1 : 0);
        if (bytes > max_bytes) {
            out.too_large = true;
            break;
        }
        out.lines.push_back(std::move(line));
        line.clear();
    }
    if (in.error()) {
        out = bounded_lines{};
        out.refused = fill(TE("cannot be read: %1$s"), {std::strerror(in.error())});
    }
    return out;
}

namespace {

memory_files* g_memory = nullptr;

// The whole content, through short writes and interrupted calls.
bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes and closes; close can be the first to report that the data did not reach the file.
bool write_and_close(int fd, std::string_view content) {
    const bool written = write_all(fd, content);
    return ::close(fd) == 0 && written;
}

}  // namespace

void write_files_to(memory_files* store) {
    g_memory = store;
}

bool write_file_replace(const std::string& path, std::string_view content) {
    if (g_memory) {
        (*g_memory)[path].assign(content);
        return true;
    }
    std::string tmp = path;
    tmp += ".tmp";
    append_decimal(tmp, ::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;  // nothing of ours there to remove (a folder, say)
    // Where the files are kept beyond the disk, the keeping is part of the write: refused, the previous
    // file stays as it was, there and here.
    if (!write_and_close(fd, content) || !keep_file(path, content) ||
        std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int why = errno;  // for the caller's message, not the unlink's
        ::unlink(tmp.c_str());
        errno = why;
        return false;
    }
    return true;
}

namespace {

bool all_of(std::string_view s, bool (*pred)(char)) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!pred(c)) return false;
    }
    return true;
}
bool decimal(char c) {
    return c >= '0' && c <= '9';
}
bool hex_digit(char c) {
    return decimal(c) || (c >= 'a' && c <= 'f');
}

// The PID of NAME.tmp<PID> when NAME is one of the files the game replaces whole, else 0.
long temporary_owner(std::string_view file) {
    const std::size_t tmp = file.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return 0;
    const std::string_view pid = file.substr(tmp + 4);
    if (!all_of(pid, decimal) || pid.size() > 9) return 0;
    const std::string_view name = file.substr(0, tmp);
    bool own = false;
    for (std::string_view ext : {".save", ".news", ".home", ".temp", ".spied"}) {
        own = own || (name.size() > ext.size() && name.ends_with(ext));
    }
    const std::size_t test = name.rfind(".save.test");
    if (test != std::string_view::npos && test > 0) own = own || all_of(name.substr(test + 10), hex_digit);
    long owner = 0;
    std::from_chars(pid.data(), pid.data() + pid.size(), owner);
    return own ? owner : 0;
}

bool running(long pid) {
    if (pid == ::getpid()) return false;  // this run has written nothing yet
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

int remove_stale_temporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const long pid = temporary_owner(p.filename().string());
        std::error_code status;
        if (pid <= 0 || !fs::is_regular_file(it->symlink_status(status)) || running(pid)) continue;
        if (fs::remove(p, status)) ++removed;
    }
    return removed;
}

namespace {

// An append where the files are kept beyond the disk: the whole file with the new part is kept first, so
// that a refusal leaves it as it was.
bool append_kept(const std::string& path, std::string_view content) {
    std::string whole = read_file(path).value_or(std::string());
    whole.append(content);
    if (!keep_file(path, whole)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    return fd >= 0 && write_and_close(fd, content);
}

}  // namespace

bool append_file(const std::string& path, std::string_view content) {
    if (g_memory) {
        (*g_memory)[path].append(content);
        return true;
    }
    if (platform_keeps_files()) return append_kept(path, content);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    return fd >= 0 && write_and_close(fd, content);
}

bool move_file(const std::string& from, const std::string& to) {
    if (platform_keeps_files()) {
        const std::optional<std::string> content = read_file(from);
        if (!content || !keep_file(to, *content)) return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    forget_file(from);
    return true;
}

void append_decimal(std::string& out, std::int64_t v) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

std::size_t line_at(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string excerpt(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string out;
    for (char c : text.substr(0, kShown)) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(b < 0x20 || b == 0x7F ? '?' : c);
    }
    if (text.size() > kShown) out += "...";
    return out;
}

std::string sanitize_name(std::string_view name) {
    std::string out;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (ok) out.push_back(c);
    }
    return out;
}

}  // namespace kesh
