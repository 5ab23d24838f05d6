// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/files.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "storage/news_writer.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "test_support.h"
#include "turn/turn.h"

namespace kesh {
namespace {

using test::InScratchDir;

class Turn : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        realm().player_name.set("Hrac");
        realm().realm_name.set("Kraj");
    }
    InScratchDir scratch;
};

TEST_F(Turn, QuietTurnReportsNothingAndSaves) {
    ASSERT_EQ(realm_dragons().highest_stage(), 0);  // the egg of a fresh realm
    EXPECT_EQ(run_turn(), TurnOutcome::ONGOING);
    EXPECT_EQ(realm().turn, 2);
    EXPECT_EQ(read_home(), "00000");
    EXPECT_EQ(read_file(news_path()), "\n");
    EXPECT_TRUE(std::filesystem::exists("games/Hrac.Kraj.save.test2"));
    SavedState saved{};
    ASSERT_EQ(read_savegame(saved), 0);
    EXPECT_EQ(saved[76], 2);
    EXPECT_EQ(saved, saved_state());
}

// The game menu's warning is the turn's to set from what the save achieved, and the next turn that saves
// whole clears it.
TEST_F(Turn, AFailedSaveWarnsUntilATurnSavesAgain) {
    struct Case {
        const char* blocked;  // a folder where the save would write first
        bool save_failed;
        bool copy_failed;
    };
    const std::string save = savegame_path();
    for (const Case& c : {Case{".tmp", true, false}, Case{".test2", false, true}}) {
        SCOPED_TRACE(c.blocked);
        realm().turn = 1;
        const std::string blocker = save + c.blocked + (c.save_failed ? std::to_string(::getpid()) : "");
        std::filesystem::create_directory(blocker);
        ::testing::internal::CaptureStderr();
        run_turn();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(session().save_failed, c.save_failed);
        EXPECT_EQ(session().copy_failed, c.copy_failed);
        std::filesystem::remove(blocker);
        run_turn();
        EXPECT_FALSE(session().save_failed);
        EXPECT_FALSE(session().copy_failed);
    }
}

TEST_F(Turn, PeaceEndsWithTurnSixtyFive) {
    realm().turn = 63;
    run_turn();
    EXPECT_TRUE(realm().peace);
    run_turn();
    EXPECT_EQ(realm().turn, 65);
    EXPECT_FALSE(realm().peace);
}

TEST_F(Turn, BudgetsAreRefilledForTheNextTurn) {
    realm_buildings().set_count(WORKSHOPS, 1000);
    realm_buildings().set_count(PORTS, 5);
    realm_buildings().set_count(CASTLE, 2);
    realm_people().set(SHIPWRIGHTS, 95);
    realm_people().set(MASONS, 7);
    realm().spell_flags = {true, true, true, true};
    run_turn();
    EXPECT_EQ(realm().masons_budget.get(), 7);
    EXPECT_EQ(realm().castle_budget.get(), 8);
    EXPECT_EQ(realm().shipyard_budget.get(), 2);
    EXPECT_EQ(realm().spell_flags, (std::array<bool, kSpells>{}));
}

TEST_F(Turn, EconomicStepsWriteTheirFlagsInOrder) {
    // Unpaid knights, a starving stage-1 dragon, soldiers without food, farmers that wake the demons.
    unit_row knights = realm_army().get(KNIGHTS);
    knights.mercenary = 1;
    knights.people = 1;
    realm_army().set_costs(KNIGHTS, knights);
    knights.count = 10;
    realm_army().set(KNIGHTS, knights);
    realm_dragons().set(1, 1);
    realm_buildings().set_count(LAIRS, 1);
    realm_people().set(FARMERS, 100);
    realm_buildings().set_count(WORKSHOPS, 1000);
    realm_buildings().set_count(HOUSES, 10);
    EXPECT_EQ(run_turn(), TurnOutcome::ONGOING);
    EXPECT_EQ(read_home(), "11110");
}

TEST_F(Turn, NewsThatCannotBeWrittenAreShownFromMemoryNeverStale) {
    // A turn with a deed of the player's and home flags raised, run from the same start each time.
    auto play = [] {
        reset_game_state();
        realm().player_name.set("Hrac");
        realm().realm_name.set("Kraj");
        rng_seed(7);
        new_game();
        realm_army().set(THIEVES, unit_row{.count = 10});
        enqueue_action(kesh_action{0, SPY_ARM, 4, 0, 4}, THIEF_QUEUE);
        realm_dragons().set(1, 1);
        realm_people().set(FARMERS, 100);
        realm_buildings().set_count(WORKSHOPS, 1000);
        run_turn();
    };
    play();
    const std::vector<news_fields> records = turn_news_records();
    const std::optional<std::string> home = turn_home();
    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(home);

    // An older turn's files stay, and the new ones cannot be put in their place (a folder stands where
    // each temporary file would go).
    const std::string stale_news = "\nACTION\nspy_dra\n1\n1\n99\n";
    ASSERT_TRUE(write_file_replace(news_path(), stale_news));
    ASSERT_TRUE(write_file_replace(home_path(), "11111"));
    const std::string pid = std::to_string(getpid());
    std::filesystem::create_directory(news_path() + ".tmp" + pid);
    std::filesystem::create_directory(home_path() + ".tmp" + pid);
    play();
    EXPECT_EQ(turn_news_records(), records);
    EXPECT_EQ(turn_home(), home);
    EXPECT_EQ(read_file(news_path()), stale_news);  // nothing appended to the older file

    // A turn without deeds that cannot write shows no news at all; one that can write shows its files.
    start_turn_news();
    write_news_records({});
    EXPECT_TRUE(turn_news_records().empty());
    std::filesystem::remove(news_path() + ".tmp" + pid);
    std::filesystem::remove(home_path() + ".tmp" + pid);
    run_turn();
    EXPECT_FALSE(unwritten_turn_news());
    EXPECT_NE(read_file(news_path()), stale_news);
    EXPECT_EQ(turn_news_records(), read_news_records());
    EXPECT_EQ(turn_home(), read_home());
}

TEST_F(Turn, RealmWithoutDragonsIsLost) {
    realm_dragons().set(0, 0);
    session().victory_flag = true;
    EXPECT_EQ(run_turn(), TurnOutcome::DEFEAT);
    EXPECT_FALSE(session().victory_flag);
    EXPECT_EQ(read_file(savegame_path()), "GAME OVER");
    EXPECT_TRUE(std::filesystem::exists("games/Hrac.Kraj.save.test2"));  // the turn was saved first
}

TEST_F(Turn, DrakWinsOnlyAfterLivingThroughTheNextTurn) {
    Realm& r = realm();
    r.peace = false;
    r.dragon_growth_enabled = true;
    realm_dragons().set(0, 0);
    realm_dragons().set(6, 1);
    realm_buildings().set_count(DENS, 1);
    realm_buildings().set_count(WORKSHOPS, 1000);
    realm_people().set(MAGES, 10);
    realm_goods().set(FOOD, 100000);

    // The enemy moves and grows first, sending nothing: thieves k f stop, army k f, fleet k i f stop,
    // shadows; its populace's toll, its 18 weights unchanged, the fleet's catch-up roll. Then the
    // stage-6 dragon's try.
    std::vector<int> draws = {15, 0, 99, 1, 0, 7, 0, 0, 99, 127, 0};
    draws.insert(draws.end(), kResourceWeights, 256);
    draws.insert(draws.end(), {63, 0});
    rng_script(draws);
    EXPECT_EQ(run_turn(), TurnOutcome::ONGOING);
    EXPECT_EQ(realm_dragons().get(7), 1);
    EXPECT_EQ(read_home(), "00001");
    SavedState saved{};
    EXPECT_EQ(read_savegame(saved), 0);  // the game goes on

    EXPECT_EQ(run_turn(), TurnOutcome::VICTORY);
    EXPECT_TRUE(session().victory_flag);
    EXPECT_EQ(read_file(savegame_path()), "GAME OVER");
}

TEST_F(Turn, DrakThatStarvesDoesNotWin) {
    Realm& r = realm();
    realm_dragons().set(0, 1);
    realm_dragons().set(7, 1);
    realm_buildings().set_count(DENS, 1);
    realm_goods().set(FOOD, 0);
    r.dragon_matured = true;
    EXPECT_EQ(run_turn(), TurnOutcome::ONGOING);  // the DRAK died of hunger before the test
    EXPECT_EQ(realm_dragons().get(7), 0);
    EXPECT_EQ(read_home(), "01000");
}

}  // namespace
}  // namespace kesh
