// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame file: keys, ordering, check numbers and the positions behind them; a damaged file
// and a full disk.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>

#include "common/files.h"
#include "realm/rules.h"
#include "storage/hall_of_fame.h"
#include "test_support.h"

namespace kesh {
namespace {

class HallOfFameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "gamedata");
        std::filesystem::current_path(dir_.path());
        reset_hall_of_fame();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        reset_hall_of_fame();
    }
    static std::string record(const std::string& key, const std::string& name, std::int64_t n) {
        return "\n" + key + "\n" + name + "\n" + std::to_string(line_check(std::stoll(key), n)) + "\n";
    }
    test::TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(HallOfFameTest, KeysOrderHarderGamesAndFewerTurnsFirst) {
    EXPECT_EQ(hall_of_fame_key(3, 42), "40000000000000042");
    add_hall_of_fame_entry(6, 20, "B");
    add_hall_of_fame_entry(5, 21, "D");
    add_hall_of_fame_entry(7, 300, "A");
    add_hall_of_fame_entry(5, 20, "C1");
    add_hall_of_fame_entry(5, 20, "C2");  // a tie keeps the order of winning
    add_hall_of_fame_entry(3, 42, "E");
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 6u);
    const char* names[] = {"A", "B", "C1", "C2", "D", "E"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].name, names[i]);
    EXPECT_EQ(rows[5].difficulty, 3);
    EXPECT_EQ(rows[5].turns, "0000000000000042");

    // Read back in the next run with the same ranking.
    reset_hall_of_fame();
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto again = list_hall_of_fame();
    ASSERT_EQ(again.size(), 6u);
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].name, names[i]);
}

TEST_F(HallOfFameTest, FileRecordsCarryTheirPositions) {
    add_hall_of_fame_entry(3, 42, "Kamen (Skala)");
    add_hall_of_fame_entry(3, 42, "Kapr (Rybnik)");
    EXPECT_EQ(
        read_file("gamedata/Hall_of_Fame.hof").value_or(""),
        record("40000000000000042", "Kamen (Skala)", 0) + record("40000000000000042", "Kapr (Rybnik)", 1));
}

// The file is Windows-1250: a name edited in by hand is shown in UTF-8, as every text is, and the next
// victory writes it back byte for byte, whatever its bytes.
TEST_F(HallOfFameTest, NamesAreWindows1250InTheFile) {
    std::string every;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') every.push_back(static_cast<char>(b));
    }
    const std::string file = record("40000000000000042", "K\xE1men (\x8Ak\xE1la)", 0) +
                             record("40000000000000043", every.substr(0, 43), 1) +
                             record("40000000000000044", every.substr(43, 43), 2) +
                             record("40000000000000045", every.substr(86, 43), 3) +
                             record("40000000000000046", every.substr(129, 43), 4) +
                             record("40000000000000047", every.substr(172, 43), 5) +
                             record("40000000000000048", every.substr(215), 6);
    std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary) << file;
    ASSERT_EQ(read_hall_of_fame(), 0);
    ASSERT_EQ(list_hall_of_fame().size(), 7u);
    EXPECT_EQ(list_hall_of_fame()[0].name, "Kámen (Škála)");
    add_hall_of_fame_entry(0, 500, "Hrac (Kraj)");
    EXPECT_EQ(read_file("gamedata/Hall_of_Fame.hof").value_or(""),
              file + record("70000000000000500", "Hrac (Kraj)", 7));
}

TEST_F(HallOfFameTest, ReadingChecksEveryRecord) {
    const std::string good = record("40000000000000042", "Kamen (Skala)", 0) + "\n\n" +
                             record("10000000000000300", "Kapr (Rybnik)", 1);
    struct Case {
        std::string text;
        int result;
        std::size_t entries;
    } cases[] = {
        {"", 0, 0},
        {"\n\n\n", 0, 0},
        {good, 0, 2},
        // Another name passes: the check covers the key and the position only.
        {record("40000000000000042", "Jiny (Kraj)", 0), 0, 1},
        {record("40000000000000043", "Kamen (Skala)", 0).substr(0, 20) + "\n" +
             std::to_string(line_check(40000000000000042, 0)) + "\n",
         -1, 0},
        // Records swapped: positions no longer match.
        {record("10000000000000300", "Kapr (Rybnik)", 1) + record("40000000000000042", "Kamen (Skala)", 0),
         -1, 0},
        // A record that fails passes over to the next, which reads at its own position.
        {record("40000000000000042", "Kamen (Skala)", 0) + record("40000000000000043", "Zmeneny", 0) +
             record("10000000000000300", "Kapr (Rybnik)", 2),
         -1, 2},
        // Truncated last record.
        {good + "\n30000000000000001\nUtrzeno\n", -1, 2},
        {good + "\n30000000000000001\n", -1, 2},
        {"\nnonsense\nname\nnot a number\n", -1, 0},
    };
    for (const Case& c : cases) {
        reset_hall_of_fame();
        test::TempDir unused;
        std::filesystem::path p = "gamedata/Hall_of_Fame.hof";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(read_hall_of_fame(), c.result) << c.text;
        EXPECT_EQ(hall_of_fame().size(), c.entries) << c.text;
    }
}

TEST_F(HallOfFameTest, ANameLineKeepsAtMostTwoNamesAndTheirBrackets) {
    const std::string longest = std::string(20, 'P') + " (" + std::string(20, 'R') + ")";
    ASSERT_EQ(longest.size(), 43u);
    std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary)
        << record("40000000000000042", longest, 0) + record("40000000000000043", std::string(4000, 'x'), 1);
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, longest);
    EXPECT_EQ(rows[1].name, std::string(43, 'x'));
}

TEST_F(HallOfFameTest, ADamagedFileIsPutAsideUnderAFreeNameAndItsWholeRecordsKept) {
    const std::string good = record("40000000000000042", "Kamen (Skala)", 0);
    struct Case {
        const char* what;
        std::string text;
        const char* said;
        std::size_t kept;
    } cases[] = {
        {"a name line of a megabyte", record("40000000000000042", std::string(1 << 20, 'x'), 0),
         "line 3 is too long", 0},
        {"a key padded with blanks", "\n" + std::string(5000, ' ') + good, "line 2 is too long", 0},
        {"a million empty lines", good + std::string(1000000, '\n'), "too many lines", 1},
        {"half a record from a full disk", good + "\n40000000000000043\nKapr (Ry",
         "line 6: record 1 is cut short (a key, a name and a check line each)", 1},
        {"a record cut by a file-size limit", good + "\n400000000",
         "line 6: record 1 is cut short (a key, a name and a check line each)", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hall_of_fame();
        std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary | std::ios::trunc) << c.text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(read_hall_of_fame(), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        // An older damaged file is never written over.
        const std::string aside = "gamedata/Hall_of_Fame.hof.damaged" + (n ? "." + std::to_string(n) : "");
        ++n;
        EXPECT_EQ(said, "kesh: gamedata/Hall_of_Fame.hof: " + std::string(c.said) + "; kept as " + aside +
                            "; " + std::to_string(c.kept) +
                            (c.kept == 1 ? " record that reads whole is kept\n"
                                         : " records that read whole are kept\n"));
        EXPECT_EQ(read_file(aside), c.text);
        EXPECT_FALSE(std::filesystem::exists("gamedata/Hall_of_Fame.hof"));
        EXPECT_EQ(hall_of_fame().size(), c.kept);
        // The next victory writes a whole file of what was kept and the new record.
        ASSERT_EQ(add_hall_of_fame_entry(2, 7, "Novy (Kraj)"), 0);
        reset_hall_of_fame();
        EXPECT_EQ(read_hall_of_fame(), 0);
        EXPECT_EQ(hall_of_fame().size(), c.kept + 1);
    }
}

TEST_F(HallOfFameTest, WhatStandsInPlaceOfTheFileIsSaidAndPutAside) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*make)(const char*);
        const char* said;
    } cases[] = {
        {"a link to nothing", [](const char* p) { fs::create_symlink("gone.hof", p); },
         "cannot be read: No such file or directory"},
        {"a loop of links", [](const char* p) { fs::create_symlink("Hall_of_Fame.hof", p); },
         "cannot be read: Too many levels of symbolic links"},
        {"a folder", [](const char* p) { fs::create_directory(p); }, "a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hall_of_fame();
        c.make("gamedata/Hall_of_Fame.hof");
        testing::internal::CaptureStderr();
        EXPECT_EQ(read_hall_of_fame(), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("kesh: gamedata/Hall_of_Fame.hof: " + std::string(c.said) + "; kept as "), 0u)
            << said;
        EXPECT_FALSE(fs::exists(fs::symlink_status("gamedata/Hall_of_Fame.hof")));
        EXPECT_EQ(add_hall_of_fame_entry(2, 7, "Novy (Kraj)"), 0);
        fs::remove("gamedata/Hall_of_Fame.hof");
    }
}

TEST_F(HallOfFameTest, MissingFileIsEmpty) {
    EXPECT_EQ(read_hall_of_fame(), 0);
    EXPECT_TRUE(hall_of_fame().empty());
}

TEST_F(HallOfFameTest, AFailedWriteIsSaidAndItsEntryGoesWithTheNextWrite) {
    add_hall_of_fame_entry(3, 10, "Prvni");
    // A folder where the temporary file would go: the next record cannot be written.
    const std::string blocker = "gamedata/Hall_of_Fame.hof.tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocker);
    const std::string before = read_file("gamedata/Hall_of_Fame.hof").value_or("");
    testing::internal::CaptureStderr();
    EXPECT_EQ(add_hall_of_fame_entry(3, 11, "Druhy"), -1);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "kesh: gamedata/Hall_of_Fame.hof: not saved (Is a directory); the previous hall of fame is kept\n");
    EXPECT_TRUE(hall_of_fame_unsaved());
    EXPECT_EQ(hall_of_fame().size(), 2u);
    EXPECT_EQ(read_file("gamedata/Hall_of_Fame.hof"), before);
    std::filesystem::remove(blocker);
    EXPECT_EQ(add_hall_of_fame_entry(3, 12, "Treti"), 0);
    EXPECT_FALSE(hall_of_fame_unsaved());
    // Every record at its own position, the one that failed too.
    reset_hall_of_fame();
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Prvni");
    EXPECT_EQ(rows[1].name, "Druhy");
    EXPECT_EQ(rows[2].name, "Treti");
}

// Another game in the same folder wins meanwhile: its victory stays in the file, this one after it.
TEST_F(HallOfFameTest, AVictoryOfAnotherGameMeanwhileIsKept) {
    ASSERT_EQ(read_hall_of_fame(), 0);
    std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary)
        << record("40000000000000042", "Jiny (Kraj)", 0);
    ASSERT_EQ(add_hall_of_fame_entry(3, 50, "Tento (Kraj)"), 0);
    EXPECT_EQ(read_file("gamedata/Hall_of_Fame.hof"),
              record("40000000000000042", "Jiny (Kraj)", 0) + record("40000000000000050", "Tento (Kraj)", 1));
    // And a file damaged meanwhile goes aside before the write, its whole records kept.
    std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary | std::ios::app) << "\n40000000000000051\n";
    testing::internal::CaptureStderr();
    ASSERT_EQ(add_hall_of_fame_entry(3, 52, "Dalsi (Kraj)"), 0);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "kesh: gamedata/Hall_of_Fame.hof: line 10: record 2 is cut short (a key, a name and a check line "
        "each); kept as gamedata/Hall_of_Fame.hof.damaged; 2 records that read whole are kept\n");
    reset_hall_of_fame();
    ASSERT_EQ(read_hall_of_fame(), 0);
    EXPECT_EQ(hall_of_fame().size(), 3u);
}

// A victory on a full disk, and under a file-size limit: the previous file stays whole, no temporary is
// left, and the next start reads every earlier victory.
void expect_previous_file_kept(const std::string& before) {
    EXPECT_EQ(add_hall_of_fame_entry(3, 43, "Plny (Disk)"), -1);
    EXPECT_EQ(read_file("gamedata/Hall_of_Fame.hof"), before);
    for (const auto& e : std::filesystem::directory_iterator("gamedata"))
        EXPECT_EQ(e.path().filename(), "Hall_of_Fame.hof");
}

TEST_F(HallOfFameTest, UnderAFileSizeLimitTheWholePreviousFileStays) {
    add_hall_of_fame_entry(3, 42, "Kamen (Skala)");
    const std::string before = read_file("gamedata/Hall_of_Fame.hof").value_or("");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10;
    // The line said goes to the test's output: a captured stream would be held to the same limit.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    expect_previous_file_kept(before);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    // Where the output is a file, the line said under the limit failed and left std::cerr failed: every
    // later line would be lost, and the later tests that read what was said would fail.
    std::cerr.clear();
    EXPECT_TRUE(hall_of_fame_unsaved());
    reset_hall_of_fame();
    EXPECT_EQ(read_hall_of_fame(), 0);
    EXPECT_EQ(hall_of_fame().size(), 1u);
}

// As root, gamedata/ becomes a small file system of its own (in a mount namespace of a child process, so
// nothing outside sees it), filled to the last byte.
TEST_F(HallOfFameTest, OnAFullFileSystemTheWholePreviousFileStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kesh-full", "gamedata", "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        add_hall_of_fame_entry(3, 42, "Kamen (Skala)");
        const std::string before = read_file("gamedata/Hall_of_Fame.hof").value_or("");
        {
            std::ofstream fill("gamedata/fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size()))
                ;
        }
        if (add_hall_of_fame_entry(3, 43, "Plny (Disk)") != -1) ::_exit(1);
        if (read_file("gamedata/Hall_of_Fame.hof") != before) ::_exit(2);
        std::filesystem::remove("gamedata/fill");
        if (add_hall_of_fame_entry(3, 44, "Volny (Disk)") != 0) ::_exit(3);
        reset_hall_of_fame();
        if (read_hall_of_fame() != 0 || hall_of_fame().size() != 3) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written on a full disk, 2: the previous file changed, 3: not "
                                         "written with room again, 4: not read back whole";
}

}  // namespace
}  // namespace kesh
