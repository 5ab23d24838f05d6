// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/files.h"
#include "common/numbers.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/clauses.h"
#include "conflict/enemy.h"
#include "conflict/orders.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "realm/session.h"
#include "storage/savegame.h"
#include "test_support.h"
#include "world/world.h"

namespace kesh {
namespace {

// Tests how the process-wide realm, enemy, fleet and session state is loaded, reset and continued,
// with real files in temporary folders. The first fixture stages the rules and clause files and
// runs world_init() on whole or damaged copies. The second skips the shared reset and checks that
// start_world() overwrites leftovers and clears stale temporary files. The third works on loaded
// rules: it sets the session parameters, calls new_game(), and follows the result into saving,
// continuing, building and budgets. Relative paths are used by the code under test, so the current
// folder must be switched before it runs and restored afterwards.
class WorldInit : public RulesFixture {
  protected:
    test::TempDir dir;

    // Writes the three files afresh on each call, so a test may call it again to undo damage. A
    // source file that cannot be read is staged as an empty one, and the failure then shows up in
    // the test's own expectations.
    void SetUp() override {
        RulesFixture::SetUp();
        for (const char* f :
             {"constdata/buildings.const", "constdata/units.const", "clauses/actions.clauses"})
            dir.write(f, read_file(std::string(KESH_TREE) + "/" + f).value_or(""));
    }
    // The loaded clauses belong to the process, not to the fixture, so they are dropped here or
    // the next test would start with them.
    void TearDown() override { clear_clauses(); }

    // world_init() inside the copy of the tree; the result and the standard error output.
    std::pair<int, std::string> init() {
        // The current folder is shared by the whole process. It is remembered and put back before
        // returning, as later tests and the temporary folder's removal should not depend on it.
        auto here = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        testing::internal::CaptureStderr();
        int result = world_init();
        std::string err = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(here);
        return {result, err};
    }
    // Replaces only the first occurrence of the text. A failed assertion leaves this helper but
    // not the calling test, which then runs on the undamaged file and fails at its expected -1.
    void damage(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read_file(dir.path() + "/" + file).value_or("");
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        dir.write(file, text.replace(at, from.size(), to));
    }
};

TEST_F(WorldInit, StagedTreeCreatesTheRealm) {
    // A value no start sets: it must be gone after init(), which proves that the goods were
    // written and not merely left at zero by the fixture.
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
    // Each case changes one number and keeps the file readable. The trailing space in the first
    // two patterns pins the whole number: "e1power 10 " cannot match "e1power 100".
    struct Case {
        const char* file;
        const char* from;
        const char* to;
    } cases[] = {
        {"constdata/buildings.const", "housemasons 1 ", "housemasons 3 "},
        {"constdata/units.const", "e1power 10 ", "e1power 11 "},
        {"clauses/actions.clauses", "#28", "#29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Restores all three files and the rules state. Without it the damage of the previous case
        // would still be there, and the message could name the wrong file.
        SetUp();
        damage(c.file, c.from, c.to);
        // Set after the reset and before init(), so that finding 777 again shows that a failed
        // init left the realm untouched.
        realm_goods().set(ORE, 777);
        auto [result, err] = init();
        EXPECT_EQ(result, -1);
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        // One line end means exactly one message line: the failure is reported once, with no
        // follow-up errors from the other files.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(realm_goods().get(ORE), 777);
    }
}

// The program's own start-up, with no fixture reset before it: whatever an earlier game or test left in
// the process, start_world() must leave the start values of the realm, the enemy and its fleet.
class StartUp : public ::testing::Test {
  protected:
    test::TempDir dir;

    // Only stages the files. Unlike the other two fixtures there is no RulesFixture::SetUp() here,
    // so what the process holds from earlier tests stays in place for start_world() to deal with.
    void SetUp() override {
        for (const char* f :
             {"constdata/buildings.const", "constdata/units.const", "clauses/actions.clauses"})
            dir.write(f, read_file(std::string(KESH_TREE) + "/" + f).value_or(""));
    }
    void TearDown() override { clear_clauses(); }

    // Every field a game can change, away from its start value.
    static void play_a_while() {
        // The values only need to differ from the start values checked later; for example 77 goods
        // against 0 or 4, and 33 people against 0 or 1. A new field that a game can change needs a
        // line here and a matching check after start().
        Realm& r = realm();
        for (int s = 0; s < kDragonStages; ++s)
            r.dragons.set(s, 5);
        for (Good g : indices(GOODS_COUNT))
            r.goods.set(g, 77);
        for (Profession p : indices(PEOPLE_COUNT))
            r.people.set(p, 33);
        for (BuildingType b : indices(BUILDING_COUNT)) {
            r.buildings.set_costs(b, 91, 92, 93);
            r.buildings.set_count(b, 6);
        }
        for (UnitType u : indices(UNIT_COUNT)) {
            // All nine fields are nonzero, and the row goes through both setters, so the costs as
            // well as the count and busy numbers are off their start values.
            unit_row row{9, 91, 92, 93, 94, 95, 96, 97, 4};
            r.army.set_costs(u, row);
            r.army.set(u, row);
        }
        // Differs from each of the four start rows in state, strength and both factors, so an
        // island that is skipped or half reset is noticed.
        for (int i = 0; i < kIslands; ++i)
            r.islands.set(i, island_row{2, 7, 3.0, 4.0});
        r.turn = 90;
        r.peace = false;
        r.morale.set(-300);
        r.enemy_speed = 5;
        r.player_name.set("Karel");
        r.realm_name.set("Kesh");
        r.spell_flags.fill(true);
        r.fishing_blocked = r.dragon_matured = r.dragon_growth_enabled = true;
        r.masons_budget.set(8);
        r.castle_budget.set(8);
        r.shipyard_budget.set(8);

        EnemyRealm& e = enemy_realm();
        e.set_might(1000);
        e.set_populace(900);
        e.set_army(800);
        e.set_army_committed(700);
        e.set_thieves(600);
        e.set_thieves_committed(500);
        e.set_wealth(400);
        e.set_rider_share(0.9);
        for (int k = 0; k < kResourceWeights; ++k)
            e.set_resource_weight(k, 3);
        enemy_fleet().set_ships(50);
        enemy_fleet().set_ships_committed(40);
        enemy_fleet().set_ship_strength(2.5);

        // One waiting deed, to show that the action queues are emptied at start-up too.
        enqueue_action(kesh_action{1, SPY_DRA, 5, 0, 5}, THIEF_QUEUE);
        saved_state().fill(7);
        session().mage_success_estimate = 55;
        // Three scripted random numbers are left waiting; any that survived the start would decide
        // the first rolls of the next game.
        rng_script({1, 2, 3});
    }

    // Same change of folder as init(), but standard error is not captured, so messages reach the
    // test log.
    int start() {
        auto here = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        int result = start_world();
        std::filesystem::current_path(here);
        return result;
    }
};

TEST_F(StartUp, RemovesTheTemporaryFilesOfAKilledGame) {
    // A process that has ended, and one that runs (the one that started the tests).
    const pid_t child = fork();
    // The child ends with _exit() so that it neither flushes the output buffers copied from the
    // parent nor runs the test program's exit handlers.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Collects the child. Until then it would remain a zombie whose process number still exists,
    // and its files would not count as left by a dead process.
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // The parent process is a number known to be in use by somebody other than this test.
    const std::string alive = std::to_string(getppid());
    // A file goes only if everything fits: a folder the game writes to, a known kind of name with
    // something before it, and ".tmp" followed by the number of an ended process. The cases marked
    // false each break one of these, such as "tmpx1", which is no number.
    struct Case {
        std::string file;
        bool removed;
    } cases[] = {
        {"games/Hrac.Kraj.save.tmp" + dead, true},
        {"games/Hrac.Kraj.save.test1f.tmp" + dead, true},
        {"gamedata/Hrac.Kraj.news.tmp" + dead, true},
        {"gamedata/Hrac.Kraj.home.tmp" + dead, true},
        {"gamedata/Hrac.Kraj.spied.tmp" + dead, true},
        {"temp/plare.temp.tmp" + dead, true},
        {"games/Hrac.Kraj.save.tmp" + alive, false},  // another game is writing it
        {"games/Hrac.Kraj.save", false},
        {"games/Hrac.Kraj.save.tmp", false},
        {"games/Hrac.Kraj.save.tmpx1", false},
        {"games/notes.txt.tmp" + dead, false},
        {"games/.save.tmp" + dead, false},
        {"clauses/Hrac.Kraj.save.tmp" + dead, false},  // not a folder the game writes to
    };
    for (const Case& c : cases)
        dir.write(c.file, "x");
    // The name fits in every respect, but it is a folder, and the clean-up must leave it alone.
    std::filesystem::create_directories(dir.path() + "/games/folder.save.tmp" + dead);
    ASSERT_EQ(start(), 0);
    // Existence and removal must be opposites, so EXPECT_NE covers both the files to delete and
    // the ones to keep.
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(dir.path() + "/" + c.file), c.removed) << c.file;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/games/folder.save.tmp" + dead));
}

TEST_F(StartUp, LeavesTheStartValuesOfRealmEnemyAndFleet) {
    // Spoils the state first; without this, values that start_world() forgot to set could pass
    // because they were still fresh.
    play_a_while();
    ASSERT_EQ(start(), 0);
    const Realm& r = realm();

    // A single dragon at stage 0, the egg, and none at the later stages.
    const std::array<std::int32_t, kDragonStages> eggs = {1, 0, 0, 0, 0, 0, 0, 0};
    for (int s = 0; s < kDragonStages; ++s)
        EXPECT_EQ(r.dragons.get(s), eggs[static_cast<std::size_t>(s)]) << "dragon stage " << s;
    for (Good g : indices(GOODS_COUNT))
        EXPECT_EQ(r.goods.get(g), g == STONE || g == WOOD ? 4 : 0) << "goods " << g;
    for (Profession p : indices(PEOPLE_COUNT))
        EXPECT_EQ(r.people.get(p), p == UNEMPLOYED ? 1 : 0) << "people " << p;

    // Costs under the keys of the rules file; the castle's are its multipliers for the first castle.
    const char* building_keys[BUILDING_COUNT] = {"house", "workshop", "castlemultip", "deftowers",
                                                 "ship",  "light",    "lair",         "den"};
    for (BuildingType b : indices(BUILDING_COUNT)) {
        SCOPED_TRACE(building_keys[b]);
        const std::string key = building_keys[b];
        // The expected costs are read from the loaded rules, not written out here, so changing the
        // rules file does not break this test. Only the counts are fixed: one house and one
        // workshop.
        const building_row row = r.buildings.get(b);
        EXPECT_EQ(row.count, b == HOUSES || b == WORKSHOPS ? 1 : 0);
        EXPECT_EQ(row.wood, building_value(key + "wood"));
        EXPECT_EQ(row.stone, building_value(key + "stone"));
        EXPECT_EQ(row.masons, building_value(key + "masons"));
    }
    // The order must follow the UnitType numbers, since the enum value is the array index: KNIGHTS
    // is 0 and uses "e1".
    const char* unit_keys[UNIT_COUNT] = {"e1", "e2", "thief", "ship", "shadow"};
    for (UnitType u : indices(UNIT_COUNT)) {
        SCOPED_TRACE(unit_keys[u]);
        const std::string key = unit_keys[u];
        const unit_row row = r.army.get(u);
        EXPECT_EQ(row.count, 0);
        EXPECT_EQ(row.busy, 0);
        EXPECT_EQ(row.power, unit_value(key + "power"));
        EXPECT_EQ(row.people, unit_value(key + "people"));
        EXPECT_EQ(row.weapons, unit_value(key + "weapons"));
        EXPECT_EQ(row.gold, unit_value(key + "gold"));
        EXPECT_EQ(row.wood, unit_value(key + "wood"));
        EXPECT_EQ(row.mercenary, unit_value(key + "mercenary"));
        EXPECT_EQ(row.castle, unit_value(key + "castle"));
    }
    // Both factors are compared with EXPECT_EQ, without a tolerance, so the expected numbers pass
    // through f32() instead of being plain literals.
    const island_row islands[kIslands] = {
        {1, 128, f32(1.8), f32(1.32)},
        {1, 64, f32(1.6), f32(1.16)},
        {1, 32, f32(1.1), f32(1.08)},
        {1, 16, f32(1.8), f32(1.04)},
    };
    for (int i = 0; i < kIslands; ++i) {
        SCOPED_TRACE(i);
        const island_row row = r.islands.get(i);
        EXPECT_EQ(row.state, islands[i].state);
        EXPECT_EQ(row.strength, islands[i].strength);
        EXPECT_EQ(row.first_factor, islands[i].first_factor);
        EXPECT_EQ(row.second_factor, islands[i].second_factor);
    }

    EXPECT_EQ(r.turn, 1);
    EXPECT_TRUE(r.peace);
    EXPECT_EQ(r.morale.get(), 0);
    EXPECT_EQ(r.enemy_speed, 0);
    EXPECT_EQ(r.player_name.get(), "Karel");  // typed before world init, kept
    EXPECT_EQ(r.realm_name.get(), "Kesh");
    EXPECT_EQ(r.spell_flags, (std::array<bool, kSpells>{}));
    EXPECT_FALSE(r.fishing_blocked);
    EXPECT_FALSE(r.dragon_matured);
    EXPECT_FALSE(r.dragon_growth_enabled);
    // The first turn's budgets, refilled from this state: no masons, castle, ports or shipwrights.
    EXPECT_EQ(r.masons_budget.get(), 0);
    EXPECT_EQ(r.castle_budget.get(), 0);
    EXPECT_EQ(r.shipyard_budget.get(), 0);
    EXPECT_EQ(session().mage_success_estimate, 0);  // no mages

    const EnemyRealm& e = enemy_realm();
    EXPECT_EQ(e.might(), 0);
    EXPECT_EQ(e.populace(), 0);
    EXPECT_EQ(e.army(), 0);
    EXPECT_EQ(e.army_committed(), 0);
    EXPECT_EQ(e.thieves(), 0);
    EXPECT_EQ(e.thieves_committed(), 0);
    EXPECT_EQ(e.wealth(), 0);
    // The rider share, the weights of 1024 and the ship strength of 1.0 are the enemy values here
    // that do not start at zero; clearing everything to zero would be wrong for them.
    EXPECT_EQ(e.rider_share(), 0.5);
    for (int k = 0; k < kResourceWeights; ++k)
        EXPECT_EQ(e.resource_weight(k), 1024) << "weight " << k;
    EXPECT_EQ(enemy_fleet().ships(), 0);
    EXPECT_EQ(enemy_fleet().ships_committed(), 0);
    EXPECT_EQ(enemy_fleet().ship_strength(), 1.0);

    // Walks the queues by number, so a queue added within kActionQueues is covered without a
    // change here.
    for (int q = 0; q < kActionQueues; ++q)
        EXPECT_TRUE(action_queue_of(static_cast<action_queue>(q)).empty()) << "queue " << q;
    EXPECT_EQ(saved_state(), SavedState{});
    EXPECT_EQ(rng_script_left(), 0u);
}

TEST_F(StartUp, TheEnemyHasGoodsToStealOnceAGameBegins) {
    ASSERT_EQ(start(), 0);
    // new_game() takes its difficulty from the session, so the parameters must be set before the
    // call.
    session().params = {3, 3, 3, 3};
    new_game();
    // 2048 + 128 * 3 ... split evenly over 18 kinds.
    const Quantity wealth = enemy_realm().wealth();
    // Asserted first, because with no wealth the loop below would compare 0 with 0 and prove
    // nothing.
    ASSERT_GT(wealth, 0);
    for (int k = 0; k < kResourceWeights; ++k)
        EXPECT_EQ(enemy_realm().stock(k), wealth / 18) << k;
}

class NewGame : public RulesFixture {
  protected:
    // The arguments are in the order of session().params: eggs, resources, speed, enemy. Calling
    // it again within a test begins another game on top of the old one, which several tests rely
    // on.
    void start(int eggs, int resources, int speed, int enemy) {
        session().params = {eggs, resources, speed, enemy};
        new_game();
    }
};

TEST_F(NewGame, TablesByResourceDifficulty) {
    struct Row {
        // One row for each resource difficulty, 0 the richest and 7 the poorest. "crafts" is the
        // number in each of five trades, "every" the stock of each of five goods, "rough" counts
        // for rough stone and logs, "stone" for stone and wood.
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
        // The total equals houses plus workshops, so no other building is given at the start.
        EXPECT_EQ(realm_buildings().total(), e.houses + e.workshops);
        EXPECT_EQ(realm_people().get(UNEMPLOYED), e.unemployed);
        for (Profession p : {QUARRYMEN, STONECUTTERS, MASONS, WOODCUTTERS, CARPENTERS})
            EXPECT_EQ(realm_people().get(p), e.crafts);
        // The total covers the professions not listed above. Row 0 gives 2 + 5 * 6 = 32 people, so
        // nobody else may have been placed.
        EXPECT_EQ(realm_people().population(), e.unemployed + 5 * e.crafts);
        for (Good g : {ORE, FOOD, GOLD, MAGIC, SPARE})
            EXPECT_EQ(realm_goods().get(g), e.every);
        EXPECT_EQ(realm_goods().get(ROUGH_STONE), e.rough);
        EXPECT_EQ(realm_goods().get(LOGS), e.rough);
        EXPECT_EQ(realm_goods().get(STONE), e.stone);
        EXPECT_EQ(realm_goods().get(WOOD), e.stone);
        // Egg parameter 0 gives eight eggs, while 7 gives one, as the next test shows.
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
    // The sum uses the parameter as it was given: 30 / 4 truncates to 7.
    EXPECT_EQ(session().overall_difficulty, (9 + 7 + 7 + 7) / 4);
    // The poorest row: 4 stone and 4 wood, and nothing else in stock.
    EXPECT_EQ(realm_goods().total(), 8);
    EXPECT_EQ(enemy_realm().might(), 1408);
    EXPECT_EQ(enemy_fleet().ships(), 36);
    EXPECT_EQ(enemy_realm().rider_share(), 1.0);
}

// Spoils the state by hand, starts a game over it and compares. It differs from the start-up test
// in that new_game() runs without start_world(), so only what new_game() itself resets is seen.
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
    // Read, change, write back: the row is a copy, and the costs in it must stay as loaded for the
    // power check below.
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
    // With the three castles gone the price is that of a first castle again.
    EXPECT_EQ(realm_buildings().get(CASTLE).wood, 8);
    EXPECT_EQ(realm_islands().get(0).state, 1);
    EXPECT_EQ(realm_islands().get(0).strength, 99);  // only the state is reset
}

TEST_F(NewGame, DropsTheDeedsOrderedInAnAbandonedGame) {
    start(3, 3, 3, 3);
    // Deeds go into two different queues, so emptying just one of them would not pass.
    enqueue_action(kesh_action{0, SPY_ARM, 4, 0, 4}, THIEF_QUEUE);
    enqueue_action(kesh_action{0, SHI_DAM, 2, 0, 2}, FLEET_QUEUE);
    start(3, 3, 3, 3);
    for (int q = 0; q < kActionQueues; ++q)
        EXPECT_TRUE(action_queue_of(static_cast<action_queue>(q)).empty()) << q;
}

TEST_F(NewGame, ContinuingASavedGameDropsWhatTheLeftGameOrdered) {
    // Saves go to the relative folder "games", so the test runs in a scratch folder. The two names
    // set next form the file name, games/Hrac.Kraj.save.
    test::InScratchDir scratch;
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    start(3, 3, 3, 3);
    unit_row knights = realm_army().get(KNIGHTS);
    knights.count = 5;
    realm_army().set(KNIGHTS, knights);
    // The save holds five knights and no orders; everything ordered below must therefore vanish
    // when it is continued.
    ASSERT_TRUE(save_game().whole());
    // Orders given after the save, then the saved game is continued instead.
    ASSERT_EQ(add_pending(KNIGHTS, 2), 0);
    enqueue_action(kesh_action{0, SPY_ARM, 4, 0, 4}, THIEF_QUEUE);
    ASSERT_EQ(continue_saved_game(), 0);
    for (int q = 0; q < kActionQueues; ++q)
        EXPECT_TRUE(action_queue_of(static_cast<action_queue>(q)).empty()) << q;
    EXPECT_EQ(pending_attack().knights, 0);
    // The count comes from the savegame, whatever the pending attack did to the army in the
    // meantime.
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 5);
}

TEST_F(NewGame, ARefusedSavegameIsKeptAsideFromTheNewGamesSaves) {
    test::InScratchDir scratch;
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    start(3, 3, 3, 3);
    ASSERT_TRUE(save_game().whole());
    std::string damaged = read_file("games/Hrac.Kraj.save").value_or("");
    ASSERT_FALSE(damaged.empty());
    // Changes exactly one character, and always to a different one: a leading 9 becomes 8,
    // anything else becomes 9. The length stays the same, so only the content can give the damage
    // away.
    damaged[0] = damaged[0] == '9' ? '8' : '9';
    struct Case {
        const char* what;
        std::optional<std::string> save;  // nothing: no savegame
        bool kept;                        // put aside, next to an older refused save that stays
        const char* said;
    } cases[] = {
        {"one value changed", damaged, true, "kept as games/Hrac.Kraj.save.refused.1"},
        {"truncated", damaged.substr(0, 100), true, "kept as games/Hrac.Kraj.save.refused.1"},
        {"no savegame", std::nullopt, false, ""},
        {"a finished game", std::string("GAME OVER"), false, ""},
        {"a finished game with a line end", std::string("GAME OVER\n"), false, ""},
        {"a finished game with a carriage return", std::string("GAME OVER\r\n"), false, ""},
        {"more than the marker", std::string("GAME OVER\nx"), true, "kept as games/Hrac.Kraj.save.refused.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("games/Hrac.Kraj.save");
        std::filesystem::remove("games/Hrac.Kraj.save.refused.1");
        // The plain ".refused" name is taken in each round, which forces the newly refused save to
        // ".refused.1" and shows that the older one is not overwritten.
        std::ofstream("games/Hrac.Kraj.save.refused") << "an older refused save";
        // Binary mode writes the bytes as they are, so the line-end cases reach the game
        // unchanged. With no value no file is made.
        if (c.save) std::ofstream("games/Hrac.Kraj.save", std::ios::binary) << *c.save;
        testing::internal::CaptureStderr();
        // The result is -1 in all the cases, even with no savegame or a finished one; only the
        // message and the file put aside tell them apart.
        EXPECT_EQ(continue_saved_game(), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        // An empty expected text means that nothing at all may be printed. The search for it below
        // succeeds trivially, so this count is the real check for those cases.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), *c.said ? 1 : 0) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // No value stands for a missing file, which read_file() also reports that way. One
        // comparison thus checks both that a refused save is kept byte for byte and that nothing
        // is put aside otherwise.
        const std::optional<std::string> kept = c.kept ? c.save : std::nullopt;
        EXPECT_EQ(read_file("games/Hrac.Kraj.save.refused.1"), kept);
        // The new game that follows saves over the savegame only.
        new_game();
        // Saving is the step that could overwrite the files put aside, so they are compared again
        // after it.
        ASSERT_TRUE(save_game().whole());
        EXPECT_EQ(read_file("games/Hrac.Kraj.save.refused.1"), kept);
        EXPECT_EQ(read_file("games/Hrac.Kraj.save.refused"), "an older refused save");
    }
}

TEST_F(NewGame, AFolderOrAPipeInPlaceOfTheSavegameIsRefusedAndKeptAside) {
    test::InScratchDir scratch;
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    start(3, 3, 3, 3);
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Builds the obstacle at the given path. The lambdas capture nothing, so they convert to a
        // plain function pointer.
        void (*make)(const char*);
        fs::file_type type;
        const char* said;
    } cases[] = {
        {"a folder", [](const char* p) { fs::create_directory(p); }, fs::file_type::directory,
         "kesh: games/Hrac.Kraj.save: a folder, not a file, kept as games/Hrac.Kraj.save.refused"},
        // Opening a pipe for reading waits for a writer: the game must not.
        {"a pipe", [](const char* p) { ASSERT_EQ(::mkfifo(p, 0600), 0); }, fs::file_type::fifo,
         "kesh: games/Hrac.Kraj.save: not a regular file (a pipe or a device), kept as "
         "games/Hrac.Kraj.save.refused"},
        // With a folder already put aside, the next goes beside it, and every later save succeeds.
        {"a folder beside a folder put aside",
         [](const char* p) {
             fs::create_directory(p);
             fs::create_directory(std::string(p) + ".refused");
         },
         fs::file_type::directory,
         "kesh: games/Hrac.Kraj.save: a folder, not a file, kept as games/Hrac.Kraj.save.refused.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all() takes folders, pipes and missing paths alike, so each case starts with the
        // three names free.
        for (const char* f :
             {"games/Hrac.Kraj.save", "games/Hrac.Kraj.save.refused", "games/Hrac.Kraj.save.refused.1"})
            fs::remove_all(f);
        c.make("games/Hrac.Kraj.save");
        testing::internal::CaptureStderr();
        EXPECT_EQ(continue_saved_game(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.said) + "; a new game starts\n");
        const std::string said = c.said;
        // The path is the last word of the expected message, the text after its last space.
        // symlink_status() looks at the type without opening the pipe or following a link, and
        // shows that the thing itself was moved, not replaced by a copy.
        EXPECT_EQ(fs::symlink_status(said.substr(said.rfind(' ') + 1)).type(), c.type);
        // The new game can save under the name again, and again.
        new_game();
        EXPECT_TRUE(save_game().whole());
        // The first save finds the name free, the second has to replace an existing file.
        EXPECT_TRUE(save_game().whole());
    }
}

TEST_F(NewGame, FirstTurnBuildsNothingButAssigningWorks) {
    // The richest start, so the refusals below come in spite of 512 gold and ore and six masons.
    start(0, 0, 0, 0);
    for (BuildingType b : indices(BUILDING_COUNT))
        EXPECT_EQ(build(b, session().build_amount), -1) << b;
    for (UnitType u : indices(KNIGHTS, SHADOWS))
        EXPECT_EQ(recruit(u, session().army_amount), -1) << u;
    // Assigning is not held back in the first turn: one of the two unemployed becomes a farmer.
    EXPECT_EQ(assign_people(FARMERS, session().people_amount), 0);
    EXPECT_EQ(realm_people().get(FARMERS), 1);
}

TEST_F(NewGame, BudgetsRefillAtTheEndOfTheTurn) {
    // Shipwrights and ports both limit the shipyard: with five ports the 95 shipwrights allow 2,
    // and with a single port the same shipwrights allow only 1.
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
    // A refill replaces the old budget and does not add to it: the result is 1, not 2 + 1.
    refill_budgets();
    EXPECT_EQ(realm().shipyard_budget.get(), 1);
}

}  // namespace
}  // namespace kesh
