// SPDX-License-Identifier: GPL-3.0-or-later
// Shared test fixture for the rules: every test starts from the game state as world init leaves it (the
// one reset the program uses), with the costs of the shipped tables (data/*.txt) and a seeded generator.
//
//     class MyTest : public kesh::RulesFixture {};
//     TEST_F(MyTest, Something) { ... realm() ... rng_script({...}); ... }
//
// Files a test needs go into a temporary folder of its own: kesh::test::TempDir dir; dir.write("x.const",
// text).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "world/world.h"

namespace kesh {
namespace test {

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kesh_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return path_.string(); }
    // Writes the bytes as they are and returns the file's path.
    std::string write(const std::string& name, const std::string& content) const {
        std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

// Runs a test inside a fresh folder holding games/ and gamedata/, as the game's working directory does.
class InScratchDir {
  public:
    InScratchDir() : old_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir_.path() + "/games");
        std::filesystem::create_directories(dir_.path() + "/gamedata");
        std::filesystem::current_path(dir_.path());
    }
    ~InScratchDir() { std::filesystem::current_path(old_); }
    InScratchDir(const InScratchDir&) = delete;
    InScratchDir& operator=(const InScratchDir&) = delete;
    std::string write(const std::string& name, const std::string& content) {
        return dir_.write(name, content);
    }

  private:
    TempDir dir_;
    std::filesystem::path old_;
};

// The shipped table data/NAME.txt as the text of a rules file.
inline std::string shipped_rules_text(const std::string& name) {
    auto table = read_file(std::string(KESH_SOURCE_DIR) + "/data/" + name + ".txt");
    if (!table) return {};
    auto text = make_rules_text(*table, nullptr);
    return text ? *text : std::string();
}

}  // namespace test

// In namespace kesh, so that suites derive from it by its short name.
class RulesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static test::TempDir dir;  // the rules files of the whole run
        static const std::string buildings =
            dir.write("buildings.const", test::shipped_rules_text("buildings"));
        static const std::string units = dir.write("units.const", test::shipped_rules_text("units"));
        ASSERT_EQ(load_rules_from(buildings, units), 0) << "the shipped tables in data/ do not load";
        reset_game_state();
        realm().player_name.set("");  // as a start without a last pair of names
        realm().realm_name.set("");
        rng_seed(12345);
    }
};

}  // namespace kesh
