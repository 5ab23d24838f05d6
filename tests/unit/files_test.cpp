// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files within bounds; replacing and appending, on the disk and in memory.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "test_support.h"

namespace kesh {
namespace {

TEST(ReadLines, KeepsWithinItsBounds) {
    test::TempDir dir;
    using lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        lines read;
        bool too_long;
        bool more;
    } cases[] = {
        {"empty", "", {}, false, false},
        {"line ends", "a\nb\r\n\nc", {"a", "b", "", "c"}, false, false},
        {"a carriage return at the end", "abcd\r", {"abcd"}, false, false},
        {"a lone carriage return stays", "a\rb\n", {"a\rb"}, false, false},
        {"as long as allowed", "abcd\r\nefgh\n", {"abcd", "efgh"}, false, false},
        {"one longer", "abcd\nefghi\nj\n", {"abcd"}, true, false},
        {"one longer with its return", "abcde\r\n", {}, true, false},
        {"the lines needed, the rest unread",
         "1\n2\n3\n4\nxxxxxxxxxxxxxxxxxx\n",
         {"1", "2", "3", "4"},
         false,
         true},
        {"exactly the lines needed", "1\n2\n3\n4\n", {"1", "2", "3", "4"}, false, false},
        {"an empty line beyond them", "1\n2\n3\n4\n\n", {"1", "2", "3", "4"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = read_lines(dir.write("f", c.text), 4, 4);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->lines, c.read);
        EXPECT_EQ(got->too_long, c.too_long);
        EXPECT_EQ(got->more, c.more);
    }
    EXPECT_FALSE(read_lines(dir.path() + "/none", 4, 4));
}

TEST(ReadFiles, OnlyRegularFilesAreReadAndNothingWaits) {
    test::TempDir dir;
    const std::string folder = dir.path() + "/folder";
    const std::string pipe = dir.path() + "/pipe";  // no writer: opening it plainly would wait forever
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {folder, "a folder, not a file"},
        {pipe, "not a regular file (a pipe or a device)"},
        {"/dev/zero", "not a regular file (a pipe or a device)"},  // would never end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(read_file(c.path, &why));
        EXPECT_EQ(why, c.why);
        const auto lines = read_lines(c.path, 4, 4);
        ASSERT_TRUE(lines);  // there, but refused like a damaged file
        EXPECT_EQ(lines->refused, c.why);
        EXPECT_TRUE(lines->lines.empty());
    }
    std::string why;
    EXPECT_FALSE(read_file(dir.path() + "/none", &why));
    EXPECT_EQ(why, "cannot be read: No such file or directory");
    const std::string six = dir.write("f", "abcdef");
    EXPECT_FALSE(read_file(six, &why, 5));
    EXPECT_EQ(why, "larger than 5 bytes");
    EXPECT_EQ(read_file(six, nullptr, 6), "abcdef");
    EXPECT_EQ(read_head(six, 4), "abcd");
}

// Every reader stops at its bound: a link to a device that never ends, and a sparse file of gigabytes,
// are refused after at most the bound and a byte, without filling the memory.
TEST(ReadFiles, EveryReaderStopsAtItsBound) {
    test::TempDir dir;
    const std::string zero = dir.path() + "/zero.jpg";
    std::filesystem::create_symlink("/dev/zero", zero);
    std::string why;
    EXPECT_FALSE(read_stream(zero, &why, 1 << 20));
    EXPECT_EQ(why, "larger than 1048576 bytes");
    const std::string sparse = dir.path() + "/sparse";
    {
        std::ofstream(sparse).close();
        std::filesystem::resize_file(sparse, 2ull << 30);
    }
    EXPECT_FALSE(read_file(sparse, &why));
    EXPECT_EQ(why, "larger than 67108864 bytes");
    EXPECT_FALSE(read_stream(sparse, &why, 1 << 20));
    const auto lines = read_lines(sparse, 1 << 20, 1 << 20, 1 << 20);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->too_long);  // a megabyte of NULs without a line end
    EXPECT_TRUE(read_lines(sparse, 1 << 20, 1 << 20, 1000)->too_large);
}

// Putting a file aside never writes over anything: the first free name of .refused, .refused.1, ...,
// and a link goes aside as the link, never as what it leads to nor leading back to the name it left.
TEST(MoveAside, NeverOverAnythingAndALinkAsItself) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const std::string save = dir.path() + "/A.B.save";
    struct Case {
        const char* what;
        void (*make)(const std::string& save);
        fs::file_type type;
    } cases[] = {
        {"a damaged file", [](const std::string& s) { std::ofstream(s) << "garbage"; },
         fs::file_type::regular},
        {"a folder", [](const std::string& s) { fs::create_directory(s); }, fs::file_type::directory},
        {"a pipe", [](const std::string& s) { ::mkfifo(s.c_str(), 0600); }, fs::file_type::fifo},
        {"a link to a device", [](const std::string& s) { fs::create_symlink("/dev/null", s); },
         fs::file_type::symlink},
        {"a dangling link", [](const std::string& s) { fs::create_symlink("nowhere", s); },
         fs::file_type::symlink},
        {"a relative loop", [](const std::string& s) { fs::create_symlink("A.B.save", s); },
         fs::file_type::symlink},
    };
    // The older put-aside files, of every kind, stay as they are.
    std::ofstream(save + ".refused") << "older";
    fs::create_directory(save + ".refused.1");
    int next = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(save);
        const auto aside = move_aside(save, ".refused");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, save + ".refused." + std::to_string(next++));
        EXPECT_EQ(fs::symlink_status(*aside).type(), c.type);
        EXPECT_FALSE(path_taken(save));
        EXPECT_EQ(read_file(save + ".refused"), "older");
        EXPECT_TRUE(fs::is_directory(save + ".refused.1"));
    }
    // The loop stays a loop of its own, and the savegame saved under the name is not reached through it.
    std::ofstream(save) << "live";
    EXPECT_EQ(fs::read_symlink(save + ".refused.7"), "A.B.save.refused.7");
    EXPECT_EQ(fs::read_symlink(save + ".refused.6"), "nowhere");
    EXPECT_EQ(fs::read_symlink(save + ".refused.5"), "/dev/null");
}

TEST(WriteFiles, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    test::TempDir dir;
    // Every write to /dev/full fails as on a full disk, after the file opened.
    const std::string file = dir.write("Hrac.Kraj.save", "old\n");
    const std::string tmp = file + ".tmp" + std::to_string(::getpid());
    std::filesystem::create_symlink("/dev/full", tmp);
    EXPECT_FALSE(write_file_replace(file, "new\n"));
    EXPECT_EQ(read_file(file), "old\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp)));

    const std::string news = dir.path() + "/Hrac.Kraj.news";
    std::filesystem::create_symlink("/dev/full", news);
    EXPECT_FALSE(append_file(news, "\nACTION\n"));
}

TEST(WriteFiles, InMemoryTheDiskIsLeftAloneUntilTheDiskIsBack) {
    test::TempDir dir;
    const std::string file = dir.write("Hrac.Kraj.news", "old\n");
    const std::string fresh = dir.path() + "/Hrac.Kraj.home";
    memory_files store;
    write_files_to(&store);
    const bool written = write_file_replace(file, "\n") && append_file(file, "ACTION\n") &&
                         append_file(fresh, "1") && write_file_replace(fresh, "10");
    write_files_to(nullptr);
    EXPECT_TRUE(written);
    EXPECT_EQ(store, (memory_files{{file, "\nACTION\n"}, {fresh, "10"}}));
    EXPECT_EQ(read_file(file), "old\n");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    EXPECT_TRUE(write_file_replace(file, "new\n"));
    EXPECT_TRUE(append_file(fresh, "1"));
    EXPECT_EQ(read_file(file), "new\n");
    EXPECT_EQ(read_file(fresh), "1");
    EXPECT_EQ(store.size(), 2u);
}

}  // namespace
}  // namespace kesh
