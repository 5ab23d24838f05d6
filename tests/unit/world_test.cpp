#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/files.h"
#include "conflict/clauses.h"
#include "conflict/enemy.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "realm/world.h"
#include "test_support.h"

namespace kesh {
namespace {

class WorldInit : public RulesFixture {
  protected:
    test::TempDir dir;

    void SetUp() override {
        RulesFixture::SetUp();
        for (const char* f :
             {"constdata/buildings.const", "constdata/units.const", "clauses/actions.clauses"})
            dir.write(f, read_file(std::string(KESH_TREE) + "/" + f).value_or(""));
    }
    void TearDown() override { clear_clauses(); }

    // world_init() inside the copy of the tree; the result and the standard error output.
    std::pair<int, std::string> init() {
        auto here = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        testing::internal::CaptureStderr();
        int result = world_init();
        std::string err = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(here);
        return {result, err};
    }
    void damage(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read_file(dir.path() + "/" + file).value_or("");
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        dir.write(file, text.replace(at, from.size(), to));
    }
};

TEST_F(WorldInit, StagedTreeCreatesTheRealm) {
    realm_goods().set(ORE, 777);
    realm().player_name.set("Karel");
    auto [result, err] = init();
    ASSERT_EQ(result, 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(realm_goods().get(ORE), 0);
    EXPECT_EQ(realm_goods().get(STONE), 4);
    EXPECT_EQ(realm().player_name.get(), "Karel");  // names are kept
    EXPECT_GE(clause_count(), 28u);
}

TEST_F(WorldInit, DamagedFileFailsWithItsMessageAndCreatesNothing) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
    } cases[] = {
        {"constdata/buildings.const", "housewood 2 ", "housewood 3 "},
        {"constdata/units.const", "e1power 10 ", "e1power 11 "},
        {"clauses/actions.clauses", "#28", "#29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        damage(c.file, c.from, c.to);
        realm_goods().set(ORE, 777);
        auto [result, err] = init();
        EXPECT_EQ(result, -1);
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(realm_goods().get(ORE), 777);
    }
}

class NewGame : public RulesFixture {
  protected:
    void start(int eggs, int resources, int speed, int enemy) {
        session().params = {eggs, resources, speed, enemy};
        new_game();
    }
};

TEST_F(NewGame, TablesByResourceDifficulty) {
    struct Row {
        Quantity houses, workshops, unemployed, crafts, every, rough, stone;
    } rows[8] = {
        {8, 32, 2, 6, 512, 128, 64}, {8, 16, 16, 0, 256, 64, 32}, {4, 8, 8, 0, 128, 32, 32},
        {4, 8, 8, 0, 0, 16, 16},     {2, 8, 8, 0, 0, 0, 16},      {2, 8, 8, 0, 0, 0, 8},
        {1, 1, 1, 0, 0, 0, 8},       {1, 1, 1, 0, 0, 0, 4},
    };
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        start(0, r, 0, 0);
        const Row& e = rows[r];
        EXPECT_EQ(realm_buildings().count(HOUSES), e.houses);
        EXPECT_EQ(realm_buildings().count(WORKSHOPS), e.workshops);
        EXPECT_EQ(realm_buildings().total(), e.houses + e.workshops);
        EXPECT_EQ(realm_people().get(UNEMPLOYED), e.unemployed);
        for (int p : {QUARRYMEN, STONECUTTERS, MASONS, WOODCUTTERS, CARPENTERS})
            EXPECT_EQ(realm_people().get(p), e.crafts);
        EXPECT_EQ(realm_people().population(), e.unemployed + 5 * e.crafts);
        for (int g : {ORE, FOOD, GOLD, MAGIC, SPARE})
            EXPECT_EQ(realm_goods().get(g), e.every);
        EXPECT_EQ(realm_goods().get(ROUGH_STONE), e.rough);
        EXPECT_EQ(realm_goods().get(LOGS), e.rough);
        EXPECT_EQ(realm_goods().get(STONE), e.stone);
        EXPECT_EQ(realm_goods().get(WOOD), e.stone);
        EXPECT_EQ(realm_dragons().get(0), 8);
        // The castle count is set, so the first castle costs the fixed 8, 16, 2.
        EXPECT_EQ(realm_buildings().get(CASTLE).wood, 8);
        EXPECT_EQ(realm_buildings().get(CASTLE).stone, 16);
        EXPECT_EQ(realm_buildings().get(CASTLE).masons, 2);
    }
}

TEST_F(NewGame, EggsAndTheHardestStart) {
    start(9, 7, 7, 7);  // an egg parameter out of range counts as 7
    EXPECT_EQ(realm_dragons().get(0), 1);
    EXPECT_EQ(realm_dragons().highest_stage(), 0);
    EXPECT_EQ(realm().enemy_speed, 7);
    EXPECT_EQ(session().overall_difficulty, (9 + 7 + 7 + 7) / 4);
    EXPECT_EQ(realm_goods().total(), 8);
    EXPECT_EQ(enemy_realm().might(), 1408);
    EXPECT_EQ(enemy_fleet().ships(), 36);
    EXPECT_EQ(enemy_realm().rider_share(), 1.0);
}

TEST_F(NewGame, ResetsTheWorkingValuesAndEveryCounter) {
    session().build_amount = session().people_amount = session().army_amount = session().action_amount = 100;
    session().mage_success_estimate = 42;
    realm().masons_budget.set(50);
    realm().castle_budget.set(50);
    realm().shipyard_budget.set(50);
    realm().dragon_growth_enabled = true;
    realm().spell_flags = {true, true, true, true};
    realm().turn = 80;
    realm().peace = false;
    realm().morale.set(600);
    realm_dragons().set(5, 3);
    unit_row k = realm_army().get(KNIGHTS);
    k.count = 20;
    k.busy = 4;
    realm_army().set(KNIGHTS, k);
    realm_buildings().set_count(DENS, 9);
    realm_buildings().set_count(CASTLE, 3);
    island_row jania = realm_islands().get(0);
    jania.state = 2;
    jania.strength = 99;
    realm_islands().set(0, jania);

    start(3, 3, 3, 3);
    EXPECT_TRUE(session().game_in_progress);
    EXPECT_EQ(session().build_amount, 1);
    EXPECT_EQ(session().action_amount, 1);
    EXPECT_EQ(session().mage_success_estimate, 0);
    EXPECT_EQ(realm().masons_budget.get(), 0);
    EXPECT_EQ(realm().shipyard_budget.get(), 0);
    EXPECT_FALSE(realm().dragon_growth_enabled);
    EXPECT_EQ(realm().spell_flags, (std::array<bool, kSpells>{}));
    EXPECT_EQ(realm().turn, 1);
    EXPECT_TRUE(realm().peace);
    EXPECT_EQ(realm().morale.get(), 0);
    EXPECT_EQ(realm_dragons().get(5), 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).power, unit_value("e1power"));
    EXPECT_EQ(realm_buildings().count(DENS), 0);
    EXPECT_EQ(realm_buildings().get(CASTLE).wood, 8);
    EXPECT_EQ(realm_islands().get(0).state, 1);
    EXPECT_EQ(realm_islands().get(0).strength, 99);  // only the state is reset
}

TEST_F(NewGame, FirstTurnBuildsNothingButAssigningWorks) {
    start(0, 0, 0, 0);
    for (int b = 0; b < BUILDING_COUNT; ++b)
        EXPECT_EQ(build(b, session().build_amount), -1) << b;
    for (int u = 0; u < SHADOWS; ++u)
        EXPECT_EQ(recruit(u, session().army_amount), -1) << u;
    EXPECT_EQ(assign_people(FARMERS, session().people_amount), 0);
    EXPECT_EQ(realm_people().get(FARMERS), 1);
}

TEST_F(NewGame, BudgetsRefillAtTheEndOfTheTurn) {
    realm_people().set(MASONS, 13);
    realm_people().set(SHIPWRIGHTS, 95);
    realm_buildings().set_count(PORTS, 5);
    realm_buildings().set_count(CASTLE, 3);
    realm().spell_flags = {true, false, true, false};
    refill_budgets();
    EXPECT_EQ(realm().masons_budget.get(), 13);
    EXPECT_EQ(realm().castle_budget.get(), 12);
    EXPECT_EQ(realm().shipyard_budget.get(), 2);
    EXPECT_EQ(realm().spell_flags, (std::array<bool, kSpells>{}));
    realm_buildings().set_count(PORTS, 1);
    refill_budgets();
    EXPECT_EQ(realm().shipyard_budget.get(), 1);
}

}  // namespace
}  // namespace kesh
