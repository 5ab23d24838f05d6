// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/enemy_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "world/world.h"
#include "storage/reports.h"
#include "test_support.h"
#include "turn/turn.h"

namespace kesh {
namespace {

// Each test scripts the random draws, runs one step of the enemy's turn and checks what it left
// behind. The steps that send forces are judged by the records in their action queue, the draws
// used and the units now committed; the growth steps by the realm's and fleet's stocks. queued()
// reduces the queue's records to deed, so an expected queue can be written as a plain brace list.
// Realm, fleet, queues and generator are shared by all tests, so the fixture starts a new game
// each time and the tables reset what the last case changed. The last test runs a whole turn in
// peace instead of a single step.
struct deed {
    std::uint32_t kind;
    Quantity count, second_count, strength;
};

// Copies the records in queue order, so a comparison also checks the order in which they were
// sent. The side is checked here because deed has no field for it; EXPECT does not stop the
// copying.
std::vector<deed> queued(action_queue q) {
    std::vector<deed> out;
    for (const kesh_action& a : action_queue_of(q)) {
        EXPECT_EQ(a.side, 1u) << "the enemy's records are of side 1";
        out.push_back({a.kind, a.count, a.second_count, a.strength});
    }
    return out;
}

// Has to stand in the namespace of deed: the vector's own comparison finds it there by its
// argument type.
bool operator==(const deed& a, const deed& b) {
    return a.kind == b.kind && a.count == b.count && a.second_count == b.second_count &&
           a.strength == b.strength;
}
// gtest finds this by the argument's type and uses it when a comparison fails; without it the
// report would show raw bytes.
void PrintTo(const deed& d, std::ostream* os) {
    *os << "{kind " << d.kind << ", " << d.count << ", " << d.second_count << ", " << d.strength << "}";
}

// A new game at enemy speed and resources 3, the peace over.
class EnemyMoves : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        reset_action_queues();
        // The turn and the peace are set after the new game, so that these values stand whatever
        // it chose.
        new_game();
        // The turn enters the strength of the shadows: 70 + a draw of 13 gives 83 in the table
        // below.
        realm().turn = 70;
        realm().peace = false;
    }
    // The queues outlive the fixture, so they are emptied for the next test as well.
    void TearDown() override { reset_action_queues(); }

    // The growth steps' draws when no remainder by P is taken: the populace's toll and 18 weights.
    static std::vector<int> quiet_people_draws(int toll = 0) {
        // The toll comes first because the step draws it before it goes through the weights.
        std::vector<int> d = {toll};
        d.insert(d.end(), kResourceWeights, 256);  // each weight + 0
        return d;
    }
};

// The first errand takes trunc(free x f) thieves, and each raid after it 0.16 of those still free.
// With k 8 all 224 are free for the raids: trunc(35.84) = 35 go, then of the 189 left trunc(30.24)
// = 30, so 65 are committed. The loop goes on while the roll is below 84: 83 holds and 84 ends it.
TEST_F(EnemyMoves, ThievesSendAShareAndThenRaidsWhileTheRollHolds) {
    // New game: 224 thieves. f = r16 * (1/30 in single precision) + 0.25.
    struct Case {
        const char* what;
        // Thieves already out before the step; 212 of the 224 leave 12 free.
        Quantity committed;
        std::vector<int> draws;  // k, r16, then the 84 % loop
        std::vector<deed> deeds;
        Quantity committed_after;
    } cases[] = {
        {"k 1 spies on the army with f 0.75, then one raid",
         0,
         {1, 15, 83, 2, 84},
         {{SPY_ARM, 168, 0, 168}, {THI_DES, 8, 0, 8}},  // 56 * 0.16 = 8.96
         176},
        {"k 4 is the theft of a dragon, k 7 of goods", 0, {4, 0, 99}, {{THI_DRA, 56, 0, 56}}, 56},
        {"k 7", 0, {7, 0, 99}, {{THI_RES, 56, 0, 56}}, 56},
        {"k 8 sends no errand, but the raids go on",
         0,
         {8, 5, 0, 3, 0, 0, 84},
         {{THI_RES, 35, 0, 35}, {THI_DRA, 30, 0, 30}},
         65},
        // 12 x (10 x 0.0333333351 + 0.25) = 7.0000001; with a double 1/30 it would be 6.
        {"the single-precision 1/30 decides the truncation", 212, {2, 10, 99}, {{SPY_PEO, 7, 0, 7}}, 219},
        {"no thief free: the records still go, with strength 0",
         224,
         {0, 15, 0, 0, 99},
         {{SPY_DRA, 0, 0, 0}, {THI_DRA, 0, 0, 0}},
         224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_action_queues();
        enemy_realm().set_thieves_committed(c.committed);
        rng_script(c.draws);
        enemy_thieves_step();
        // The two checks together pin the number of draws: nothing of the script left over, and
        // nothing drawn beyond it. A step that drew one number more or less would shift all later
        // draws.
        EXPECT_EQ(rng_script_left(), 0u);
        EXPECT_EQ(rng_draw_count(), c.draws.size());
        EXPECT_EQ(queued(THIEF_QUEUE), c.deeds);
        EXPECT_EQ(enemy_realm().thieves_committed(), c.committed_after);
        EXPECT_TRUE(action_queue_of(ARMY_QUEUE).empty());
    }
}

// The points sent are N = trunc(free x f). A wolf rider stands for 8 of them: w = trunc(N x share
// / 8), and the goblins fill up the rest. For 400 free points N = trunc(206.67) = 206, w =
// trunc(12.875) = 12, g = 206 - 96 = 110.
TEST_F(EnemyMoves, ArmyAttacksOnlyOnKZeroWithGoblinsAndWolfRiders) {
    struct Case {
        const char* what;
        double riders;
        Quantity army, committed;
        std::vector<int> draws;  // k, r16
        std::vector<deed> deeds;
    } cases[] = {
        // 267 * 0.75000000262 = 200.25: N 200, w trunc(12.5) 12, g 104, strength 200.
        {"half riders, N 200", 0.5, 267, 0, {0, 15}, {{ARM, 104, 12, 200}}},
        {"400 free points, f 0.5166667", 0.5, 600, 200, {0, 8}, {{ARM, 110, 12, 206}}},
        {"all riders", 1.0, 267, 0, {0, 15}, {{ARM, 0, 25, 200}}},
        // Only a damaged savegame holds a share above 1; the goblins never go negative.
        {"a share above 1", 3.0, 267, 0, {0, 15}, {{ARM, 0, 25, 200}}},
        {"k 1: no attack", 0.5, 600, 0, {1, 15}, {}},
        {"no point free", 0.5, 600, 600, {0, 15}, {{ARM, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_action_queues();
        EnemyRealm& e = enemy_realm();
        e.set_army_committed(0);
        e.set_army(c.army);
        // Comes after set_army(), because the setter caps the committed points at the army's
        // total.
        e.set_army_committed(c.committed);
        e.set_rider_share(c.riders);
        rng_script(c.draws);
        enemy_army_step();
        // Both numbers are drawn even when k rules the attack out, so the draws after this step do
        // not depend on k.
        EXPECT_EQ(rng_draw_count(), 2u);
        const std::vector<deed> got = queued(ARMY_QUEUE);
        EXPECT_EQ(got, c.deeds);
        // The points are committed by strength, not by heads: 104 goblins and 12 riders tie up
        // 200.
        EXPECT_EQ(e.army_committed(), c.committed + (got.empty() ? 0 : got[0].strength));
    }
}

// The first deed takes trunc(free x f) ships, the raids after it 0.16 of those still free. In the
// blockade case 5 of 20 go, then trunc(15 x 0.16) = 2 and trunc(13 x 0.16) = 2, together 9. The
// loop holds on 49. An island already held by the enemy costs the three draws but sends nothing.
TEST_F(EnemyMoves, FleetPicksItsDeedAndSparesItsOwnIslands) {
    // New game: 20 ships of strength 1. Draws k, i, r16, then the 50 % loop.
    island_row held = realm_islands().get(2);
    // State 2 marks the island as the enemy's; 1 is a free one and 0 the realm's.
    held.state = 2;
    struct Case {
        const char* what;
        double ship_strength;
        std::vector<int> draws;
        std::vector<deed> deeds;
        Quantity committed_after;
    } cases[] = {
        {"k 0 conquers island i", 1.0, {0, 1, 0, 99}, {{SHI_ELS, 5, 0, 5}}, 5},
        {"not an island the enemy holds", 1.0, {0, 2, 0, 99}, {}, 0},
        {"k 1 a naval battle, strength per ship", 1.5, {1, 3, 15, 99}, {{SHI_DAM, 15, 0, 22}}, 15},
        {"k 2 a coastal raid", 1.0, {2, 0, 0, 99}, {{SHI_DES, 5, 0, 5}}, 5},
        {"k 3 a blockade, then two raids",
         1.0,
         {3, 0, 0, 49, 0, 0, 2, 99},
         {{DOPEFISH_LIVES, 5, 0, 5}, {SHI_DAM, 2, 0, 2}, {DOPEFISH_LIVES, 2, 0, 2}},
         9},
        {"k 4 sends nothing first", 1.0, {4, 0, 0, 0, 1, 99}, {{SHI_DES, 3, 0, 3}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_action_queues();
        // Island, committed ships and strength are set anew for each case, so that all 20 ships
        // are free again.
        realm_islands().set(2, held);
        enemy_fleet().set_ships_committed(0);
        enemy_fleet().set_ship_strength(c.ship_strength);
        rng_script(c.draws);
        enemy_fleet_step();
        EXPECT_EQ(rng_script_left(), 0u);
        EXPECT_EQ(rng_draw_count(), c.draws.size());
        // The count is in ships and the strength is scaled: 15 ships of 1.5 make trunc(22.5) = 22.
        EXPECT_EQ(queued(FLEET_QUEUE), c.deeds);
        EXPECT_EQ(enemy_fleet().ships_committed(), c.committed_after);
    }
}

// k 7 still brings shadows and k 8 does not. The chance is divided by 4 in whole numbers after
// each shadow, so the fifth roll fails even on 0. Each strength is the turn plus the remainder, up
// to 70 + 69 = 139. Of the values of j used here, 0 gives SHA_DRA and 1, 3 and 7 give SHA_FEA.
TEST_F(EnemyMoves, ShadowsComeOnceInSixteenTurnsAndTheChanceFalls) {
    struct Case {
        const char* what;
        std::vector<int> draws;  // k, then per shadow: the roll, j, the remainder by the turn
        std::vector<deed> deeds;
    } cases[] = {
        {"k 8: none", {8}, {}},
        {"one for certain, the second roll fails at 25", {7, 99, 0, 13, 25}, {{SHA_DRA, 83, 0, 83}}},
        {"four at most: the chance falls 100, 25, 6, 1, 0",
         {0, 0, 1, 0, 24, 0, 69, 5, 7, 1, 0, 3, 3, 0},
         {{SHA_FEA, 70, 0, 70}, {SHA_DRA, 139, 0, 139}, {SHA_FEA, 71, 0, 71}, {SHA_FEA, 73, 0, 73}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_action_queues();
        rng_script(c.draws);
        enemy_shadows_step();
        EXPECT_EQ(rng_script_left(), 0u);
        EXPECT_EQ(rng_draw_count(), c.draws.size());
        EXPECT_EQ(queued(SHADOW_QUEUE), c.deeds);
    }
}

TEST_F(EnemyMoves, PeopleAndWealthFollowTheBaseSize) {
    EnemyRealm& e = enemy_realm();
    realm().peace = true;
    // d is the might less the populace: half of it goes to the populace, and the might loses an
    // eighth, trunc(100 / 8) = 12.
    e.set_might(100);
    e.set_populace(0);
    e.set_wealth(0);
    rng_script(quiet_people_draws(7));
    enemy_people_growth();
    EXPECT_EQ(rng_script_left(), 0u);
    // d = 100: populace + 50, might - 12; wealth rises halfway to 4 x 50, less the toll.
    EXPECT_EQ(e.populace(), 50);
    EXPECT_EQ(e.might(), 88);
    // The target uses the populace after its growth, 50 and not 0: half of 200 is 100, and the
    // toll comes off last.
    EXPECT_EQ(e.wealth(), 100 - 7);

    // After the peace the base grows by 16 x speed + 32; surplus wealth turns into might.
    realm().peace = false;
    // The speed is 3, so the base gains 16 x 3 + 32 = 80 before d is taken. The surplus v is
    // measured against 4 x 1070 = 4280; a sixteenth of it, trunc(107.5), goes to the might and
    // half leaves the wealth.
    e.set_might(1000);
    e.set_populace(1000);
    e.set_wealth(6000);
    rng_script(quiet_people_draws(0));
    enemy_people_growth();
    // might 1000 + 80 = 1080, d = 80: populace 1040, might 1070; v = 6000 - 4280 = 1720: might + 107,
    // wealth - 860.
    EXPECT_EQ(e.populace(), 1040);
    EXPECT_EQ(e.might(), 1177);
    EXPECT_EQ(e.wealth(), 5140);
}

// A draw moves a weight by the draw less 256, and the result is held within 1 to 2048.
TEST_F(EnemyMoves, WeightsStayWithinTheirRange) {
    EnemyRealm& e = enemy_realm();
    e.set_resource_weight(0, 1);
    e.set_resource_weight(1, 2048);
    e.set_resource_weight(2, 100000);  // a damaged savegame
    std::vector<int> draws = {0};      // the populace's toll
    // One draw for each limit: 1 - 256 is raised to 1, 2048 + 256 is cut to 2048, and 100000 - 256
    // is still far above the top, so it comes down to 2048 in one step.
    draws.insert(draws.end(), {0, 512, 0});
    draws.insert(draws.end(), kResourceWeights - 3, 256);
    rng_script(draws);
    enemy_people_growth();
    EXPECT_EQ(e.resource_weight(0), 1);
    EXPECT_EQ(e.resource_weight(1), 2048);
    EXPECT_EQ(e.resource_weight(2), 2048);

    // Seeded draws take over from the script here. The weights are not reset between seeds, so
    // each run starts from where the last one left them.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        rng_seed(seed);
        for (int t = 0; t < 200; ++t)
            enemy_people_growth();
        for (int k = 0; k < kResourceWeights; ++k) {
            // ASSERT ends the test at the first weight out of range, instead of reporting it again
            // for later weights and seeds.
            ASSERT_GE(e.resource_weight(k), 1) << "seed " << seed;
            ASSERT_LE(e.resource_weight(k), 2048) << "seed " << seed;
        }
    }
}

// Both close half the gap to their goal: the army (1000 - 600) / 2 = 200 points towards the might,
// the thieves 75 towards a quarter of it. The populace pays 275 in all, 500 - 275 = 225.
TEST_F(EnemyMoves, ArmyAndThievesGrowOnlyAfterThePeace) {
    EnemyRealm& e = enemy_realm();
    for (bool peace : {true, false}) {
        SCOPED_TRACE(peace);
        realm().peace = peace;
        // Set again on each pass, so that both start from the same stocks.
        e.set_might(1000);
        e.set_army(600);
        e.set_thieves(100);
        e.set_populace(500);
        enemy_army_growth();
        // g = 200 points and (250 - 100) / 2 = 75 thieves, both paid by the populace.
        EXPECT_EQ(e.army(), peace ? 600 : 800);
        EXPECT_EQ(e.thieves(), peace ? 100 : 175);
        EXPECT_EQ(e.populace(), peace ? 500 : 225);
    }
    // The populace never goes below 0.
    e.set_populace(10);
    // The loop ended with the peace over, so the growth is still on. The gap to the might of 1000
    // now asks for far more than the 10 people there are.
    e.set_army(0);
    enemy_army_growth();
    EXPECT_EQ(e.populace(), 0);
}

// A draw of 0 lets the catch-up happen, and the second draw is then the number of ships added: 38
// built + 30 = 68, or 20 + 19 = 39 in peace. Where only one draw is scripted, the step must stop
// after the roll.
TEST_F(EnemyMoves, FleetIsBuiltAfterThePeaceAndCatchesUpAlways) {
    EnemyFleet& f = enemy_fleet();
    // The whole row is read once and written back with a new count, so the other fields of the
    // ships stay as they were.
    unit_row ships = realm_army().get(SHIPS);
    struct Case {
        const char* what;
        bool peace;
        Quantity turn, player_ships;
        std::vector<int> draws;  // the 1-in-64 roll, then the catch-up
        Quantity ships_after;
    } cases[] = {
        // 20 + 4 = 24, then + trunc(24 x 4 x 3 / 20) = 14.
        {"speed 3 builds", false, 70, 0, {1}, 38},
        {"catch-up after building", false, 70, 1000, {0, 30}, 68},
        {"in peace only the catch-up", true, 40, 1000, {0, 19}, 39},
        {"the roll fails", true, 40, 1000, {1}, 20},
        {"a fleet not twice as strong", true, 40, 0, {0}, 20},
        {"turn 1: nothing to draw by", true, 1, 1000, {0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        realm().peace = c.peace;
        realm().turn = c.turn;
        ships.count = c.player_ships;
        realm_army().set(SHIPS, ships);
        // Back to 20 ships, since each case would otherwise build on the last one's fleet.
        f.set_ships(20);
        rng_script(c.draws);
        enemy_fleet_growth();
        EXPECT_EQ(rng_script_left(), 0u);
        EXPECT_EQ(rng_draw_count(), c.draws.size());
        EXPECT_EQ(f.ships(), c.ships_after);
    }
}

// Arming comes before the populace's growth, so d is taken from the raised might: 10 + 170 - 10 =
// 170. The populace then gains 85 and the might loses trunc(170 / 8) = 21.
TEST_F(EnemyMoves, KnightsTooStrongMakeTheEnemyArmAlsoInPeace) {
    EnemyRealm& e = enemy_realm();
    realm().peace = true;
    e.set_might(10);
    e.set_army(10);
    e.set_populace(10);
    e.set_wealth(40);
    unit_row knights = realm_army().get(KNIGHTS);
    // 17 is the smallest count above the limit; 16 knights would make just 160.
    knights.count = 17;  // 170 > 16 x 10
    realm_army().set(KNIGHTS, knights);
    // The two arming draws come ahead of the toll, which is why quiet_people_draws() does not fit
    // here.
    std::vector<int> draws = {100, 1, 0};  // army + 100 % 170, might + 1 x 170, the toll
    draws.insert(draws.end(), kResourceWeights, 256);
    rng_script(draws);
    enemy_people_growth();
    EXPECT_EQ(rng_script_left(), 0u);
    EXPECT_EQ(e.army(), 110);
    // might 180, d = 170: populace 95, might 180 - 21 = 159.
    EXPECT_EQ(e.populace(), 95);
    EXPECT_EQ(e.might(), 159);
}

// run_turn() writes the news file, so these tests work in a scratch folder.
class EnemyInTheTurn : public EnemyMoves {
  protected:
    test::InScratchDir scratch;
};

TEST_F(EnemyInTheTurn, QueuesNothingInPeace) {
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    realm().turn = 10;
    realm().peace = true;
    // Taken before the turn, as the measure for the bound at the end.
    const Quantity might = enemy_realm().might();
    run_turn();
    for (int q = 0; q < kActionQueues; ++q)
        EXPECT_TRUE(action_queue_of(static_cast<action_queue>(q)).empty());
    // The news holds a bare line end and no report of a deed.
    EXPECT_EQ(read_file(news_path()), "\n");
    EXPECT_EQ(enemy_realm().thieves_committed(), 0);
    EXPECT_EQ(enemy_realm().army_committed(), 0);
    EXPECT_EQ(enemy_fleet().ships_committed(), 0);
    EXPECT_EQ(enemy_fleet().ships(), 20);          // no ship built in peace
    // 80 is 16 x 3 + 32, the growth at speed 3. The draws are not scripted here, so the test sets
    // a bound instead of an exact might.
    EXPECT_LT(enemy_realm().might(), might + 80);  // nor the base grown by the speed
}

}  // namespace
}  // namespace kesh
