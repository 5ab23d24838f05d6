// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/orders.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "common/random.h"
#include "conflict/actions.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "test_support.h"
#include "world/world.h"

namespace kesh {
namespace {

// A new game at the default parameters; the unit costs and powers are the shipped ones (knights 10,
// heavy cavalry 40).
class Orders : public RulesFixture {
  protected:
    // The queues and the pending attack are shared by the whole program, so they are emptied here
    // and again in TearDown; orders left by one test would otherwise count in the next.
    void SetUp() override {
        RulesFixture::SetUp();
        reset_action_queues();
        clear_pending_attack();
        new_game();
    }
    void TearDown() override {
        reset_action_queues();
        clear_pending_attack();
    }
    // Reads the row, changes the two numbers and writes it back, so whatever else the row holds is
    // kept. Leaving out busy frees all units of the type.
    static void set_unit(UnitType u, Quantity count, Quantity busy = 0) {
        unit_row r = realm_army().get(u);
        r.count = count;
        r.busy = busy;
        realm_army().set(u, r);
    }
    static Quantity busy(UnitType u) { return realm_army().get(u).busy; }
    // The queue must not be empty, since back() has no meaning then; call it after an order has
    // succeeded. The reference holds only until the queue changes.
    static const kesh_action& last(action_queue q) { return action_queue_of(q).back(); }
};

TEST_F(Orders, ThreeThievesOneBusySendTwoOnce) {
    // 3 - 1 = 2 thieves are free, so the first order takes exactly all of them and busy rises to
    // 3.
    set_unit(THIEVES, 3, 1);
    EXPECT_TRUE(can_send_units(SPY_ARM, 2));
    EXPECT_EQ(send_units(SPY_ARM, 2), 0);
    EXPECT_EQ(busy(THIEVES), 3);
    ASSERT_EQ(action_queue_of(THIEF_QUEUE).size(), 1u);
    const kesh_action& a = last(THIEF_QUEUE);
    EXPECT_EQ(a.side, 0u);
    EXPECT_EQ(a.kind, SPY_ARM);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.second_count, 0);
    EXPECT_EQ(a.strength, 2);

    EXPECT_FALSE(can_send_units(SPY_ARM, 2));
    EXPECT_EQ(send_units(SPY_ARM, 2), -1);
    // Sending all with nobody free is refused, not queued as an order of zero units.
    EXPECT_EQ(send_all_units(THI_RES), -1);
    EXPECT_EQ(busy(THIEVES), 3);
    EXPECT_EQ(action_queue_of(THIEF_QUEUE).size(), 1u);
}

TEST_F(Orders, EachKindGoesWithItsUnitsAndQueue) {
    struct Case {
        action_kind kind;
        int unit;  // -1: the player cannot order it
        action_queue queue;
    } cases[] = {
        {SPY_ARM, THIEVES, THIEF_QUEUE}, {SPY_RES, THIEVES, THIEF_QUEUE}, {THI_RES, THIEVES, THIEF_QUEUE},
        {THI_ARM, THIEVES, THIEF_QUEUE}, {SHI_DAM, SHIPS, FLEET_QUEUE},   {SHI_JAN, SHIPS, FLEET_QUEUE},
        {SHI_ELS, SHIPS, FLEET_QUEUE},   {SHI_JON, SHIPS, FLEET_QUEUE},   {SHI_LUK, SHIPS, FLEET_QUEUE},
        {SPY_DRA, -1, THIEF_QUEUE},      {THI_DRA, -1, THIEF_QUEUE},      {SHI_DES, -1, FLEET_QUEUE},
        {SHA_FEA, -1, SHADOW_QUEUE},     {ARM, -1, ARMY_QUEUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_action_queues();
        // The round before may have left all five busy; setting the rows again frees them, so each
        // kind starts with 5 units to send.
        set_unit(THIEVES, 5);
        set_unit(SHIPS, 5);
        EXPECT_EQ(order_unit(c.kind), c.unit);
        // Two go first, then the send-all takes the other 5 - 2 = 3. Kinds without a unit are
        // refused both times although thieves and ships stand free.
        EXPECT_EQ(send_units(c.kind, 2), c.unit < 0 ? -1 : 0);
        EXPECT_EQ(send_all_units(c.kind), c.unit < 0 ? -1 : 0);
        if (c.unit < 0) {
            EXPECT_TRUE(action_queue_of(c.queue).empty());
            continue;
        }
        const auto u = static_cast<UnitType>(c.unit);
        EXPECT_EQ(busy(u), 5);
        ASSERT_EQ(action_queue_of(c.queue).size(), 2u);
        EXPECT_EQ(action_queue_of(c.queue)[0].count, 2);
        EXPECT_EQ(action_queue_of(c.queue)[1].count, 3);  // all that were still free
        EXPECT_EQ(action_queue_of(c.queue)[1].kind, c.kind);
        EXPECT_EQ(send_all_units(c.kind), -1);
    }
}

TEST_F(Orders, FogAndGoodWindStrengthenTheOrderedUnits) {
    struct Case {
        // An index into spell_flags, or -1 for no spell at all.
        int spell;
        action_kind kind;
        Quantity n, strength;
    } cases[] = {
        {0, THI_ARM, 10, 11},                         // trunc(10 x 1.16)
        {0, THI_ARM, 1, 1},                           // trunc(1.16)
        {2, SHI_DAM, 10, 11},  {2, THI_ARM, 10, 10},  // the wind does not help thieves
        {0, SHI_LUK, 10, 10},                         // nor the fog ships
        {-1, SHI_JON, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_action_queues();
        // One flag at a time: a flag left from the round before would strengthen units that its
        // own row says gain nothing.
        realm().spell_flags.fill(false);
        if (c.spell >= 0) realm().spell_flags[static_cast<std::size_t>(c.spell)] = true;
        set_unit(THIEVES, 10);
        set_unit(SHIPS, 10);
        ASSERT_EQ(send_units(c.kind, c.n), 0);
        EXPECT_EQ(last(action_info(c.kind)->queue).strength, c.strength);
    }
    // Send all under fog too.
    reset_action_queues();
    realm().spell_flags[0] = true;
    set_unit(THIEVES, 10);
    ASSERT_EQ(send_all_units(SPY_RES), 0);
    EXPECT_EQ(last(THIEF_QUEUE).strength, 11);
}

TEST_F(Orders, ConquestOfAnIslandTheRealmHoldsIsNotOffered) {
    set_unit(SHIPS, 10);
    // Only state 0 of island 1 stops SHI_ELS; with 1 and 2 it is offered. Nothing is sent here, so
    // the ten ships stay free through all three rounds.
    for (std::int32_t state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        island_row row = realm_islands().get(1);
        row.state = state;
        realm_islands().set(1, row);
        EXPECT_EQ(can_send_units(SHI_ELS, 1), state != 0);
        EXPECT_EQ(can_send_all_units(SHI_ELS), state != 0);
        EXPECT_TRUE(can_send_units(SHI_JAN, 1));  // the other islands are free
    }
}

TEST_F(Orders, AmountsBelowOneAreRefused) {
    set_unit(THIEVES, 10);
    set_unit(KNIGHTS, 10);
    // All three lie below the ten free units, so a comparison with the free number alone would let
    // them through, and a negative amount would lower busy. The smallest value also covers
    // arithmetic that could overflow.
    for (Quantity n : {Quantity{0}, Quantity{-1}, std::numeric_limits<Quantity>::min()}) {
        EXPECT_EQ(send_units(SPY_ARM, n), -1);
        EXPECT_EQ(add_pending(KNIGHTS, n), -1);
    }
    EXPECT_EQ(busy(THIEVES), 0);
    EXPECT_EQ(pending_attack().knights, 0);
    EXPECT_TRUE(action_queue_of(THIEF_QUEUE).empty());
}

TEST_F(Orders, SpellCostCountsAllUnitsOfItsType) {
    struct Case {
        int spell;
        // Spell 1 counts two unit types together. Where a spell counts one type, other repeats
        // unit and other_count is unused.
        UnitType unit, other;
        Quantity count, other_count, busy, cost;
    } cases[] = {
        {0, THIEVES, THIEVES, 12, 0, 0, 1},   // trunc(0.96) = 0, raised to 1
        {0, THIEVES, THIEVES, 100, 0, 0, 7},  // 0.08 in single precision lies below 0.08
        {0, THIEVES, THIEVES, 0, 0, 0, 1},
        {0, THIEVES, THIEVES, 200, 0, 150, 15},    // busy thieves count too; 15.9999996
        {1, KNIGHTS, HEAVY_CAVALRY, 5, 20, 0, 1},  // 25 x 0.08 = 1.9999999
        {1, KNIGHTS, HEAVY_CAVALRY, 50, 51, 0, 8},
        {2, SHIPS, SHIPS, 1000, 0, 0, 79},
        {3, SHADOWS, SHADOWS, 40, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        set_unit(c.unit, c.count, c.busy);
        // Without this test the rows with a single type would have their count overwritten by
        // other_count: the 100 thieves of the second row would become 0.
        if (c.other != c.unit) set_unit(c.other, c.other_count);
        EXPECT_EQ(spell_cost(c.spell), c.cost);
    }
}

TEST_F(Orders, CastPaysAndTheMagesDecide) {
    set_unit(THIEVES, 100);  // fog costs 7
    struct Case {
        const char* what;
        Quantity mages, people, magic;
        bool flag_before;
        int draw;
        // 0 means that the spell was paid for and tried, not that it worked; flag_after tells
        // whether it did. A refusal is -1.
        int result;
        Quantity magic_after;
        bool flag_after;
        // A paid cast rolls once, even without mages, where the draw of 0 still fails. A refused
        // one must leave the random sequence untouched.
        std::uint64_t draws;
    } cases[] = {
        {"no mages: the magic is spent in vain", 0, 10, 7, false, 0, 0, 0, false, 1},
        {"one mage alone: roll 95 succeeds", 1, 0, 10, false, 95, 0, 3, true, 1},
        {"one mage alone: roll 96 fails", 1, 0, 10, false, 96, 0, 3, false, 1},
        {"too little magic", 1, 0, 6, false, 0, -1, 6, false, 0},
        {"already cast this turn", 1, 0, 10, true, 0, -1, 10, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        realm_people().set(MAGES, c.mages);
        realm_people().set(UNEMPLOYED, c.people);
        realm_goods().set(MAGIC, c.magic);
        realm().spell_flags.fill(false);
        realm().spell_flags[0] = c.flag_before;
        // Asked before the cast, because the cast spends the magic and may set the flag, and
        // either can turn the answer to false.
        EXPECT_EQ(can_cast(0), c.result == 0);
        rng_script({c.draw});
        EXPECT_EQ(cast_spell(0), c.result);
        EXPECT_EQ(rng_draw_count(), c.draws);
        EXPECT_EQ(realm_goods().get(MAGIC), c.magic_after);
        EXPECT_EQ(realm().spell_flags[0], c.flag_after);
        EXPECT_FALSE(realm().spell_flags[1] || realm().spell_flags[2] || realm().spell_flags[3]);
    }
    // The valid spells are 0 to kSpells - 1; the numbers just outside must be refused before they
    // index the flags.
    EXPECT_FALSE(can_cast(-1));
    EXPECT_FALSE(can_cast(kSpells));
    EXPECT_EQ(cast_spell(kSpells), -1);
}

TEST_F(Orders, AttackUnderTheHolyBannerAndMorale) {
    struct Case {
        bool banner;
        std::int32_t morale;
        Quantity strength;
    } cases[] = {
        {false, 0, 130},
        {true, 0, 140},     // trunc(130 x 1.08)
        {true, 1024, 175},  // trunc(1.25 x 140.4), not 1.25 x 140
        {false, -1024, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morale);
        reset_action_queues();
        // 5 knights at 10 and 2 heavy cavalry at 40 make 50 + 80 = 130. The last row gives 0.75 x
        // 130 = 97.5, cut to 97.
        set_unit(KNIGHTS, 5);
        set_unit(HEAVY_CAVALRY, 2);
        realm().spell_flags[1] = c.banner;
        realm().morale.set(c.morale);
        // Adding only chooses the units. They become busy, and the choice is cleared, when
        // send_attack succeeds.
        ASSERT_EQ(add_pending(KNIGHTS, 5), 0);
        ASSERT_EQ(add_all_pending(HEAVY_CAVALRY), 0);
        EXPECT_EQ(pending_attack_strength(), 130);  // as the screen shows it, before banner and morale
        ASSERT_EQ(send_attack(), 0);
        ASSERT_EQ(action_queue_of(ARMY_QUEUE).size(), 1u);
        const kesh_action& a = last(ARMY_QUEUE);
        EXPECT_EQ(a.side, 0u);
        EXPECT_EQ(a.kind, ARM);
        EXPECT_EQ(a.count, 5);
        EXPECT_EQ(a.second_count, 2);
        EXPECT_EQ(a.strength, c.strength);
        EXPECT_EQ(busy(KNIGHTS), 5);
        EXPECT_EQ(busy(HEAVY_CAVALRY), 2);
        EXPECT_EQ(pending_attack().knights, 0);
        EXPECT_EQ(pending_attack().heavy_cavalry, 0);
        EXPECT_EQ(free_for_attack(KNIGHTS), 0);
    }
}

TEST_F(Orders, PendingAttackTakesOnlyFreeUnits) {
    set_unit(KNIGHTS, 10, 3);
    EXPECT_EQ(free_for_attack(KNIGHTS), 7);
    EXPECT_EQ(add_pending(KNIGHTS, 5), 0);
    // Five are chosen already, and 5 + 3 = 8 is more than the 7 that are not busy. The refusal
    // keeps the five.
    EXPECT_FALSE(can_add_pending(KNIGHTS, 3));
    EXPECT_EQ(add_pending(KNIGHTS, 3), -1);
    EXPECT_EQ(pending_attack().knights, 5);
    EXPECT_EQ(add_all_pending(KNIGHTS), 0);
    EXPECT_EQ(pending_attack().knights, 7);
    // Unlike send_all_units, this accepts having nothing left to take and returns 0.
    EXPECT_EQ(add_all_pending(KNIGHTS), 0);  // twice: nothing more
    EXPECT_EQ(pending_attack().knights, 7);
    // Chosen units no longer count as free, though they are not busy yet: 10 - 3 - 7 = 0.
    EXPECT_EQ(free_for_attack(KNIGHTS), 0);
    EXPECT_EQ(pending_attack().heavy_cavalry, 0);

    // Units that do not fight on land are no part of it.
    for (UnitType u : {THIEVES, SHIPS, SHADOWS}) {
        set_unit(u, 10);
        EXPECT_EQ(free_for_attack(u), 0);
        EXPECT_EQ(add_pending(u, 1), -1);
        EXPECT_EQ(add_all_pending(u), -1);
    }

    // Units that became busy since they were chosen make the attack impossible; nothing changes.
    set_unit(KNIGHTS, 10, 4);
    // Now 10 - 4 = 6 knights are not busy, fewer than the 7 chosen. The attack is refused whole,
    // without being cut down to six, and the choice stays.
    EXPECT_FALSE(can_send_attack());
    EXPECT_EQ(send_attack(), -1);
    EXPECT_EQ(pending_attack().knights, 7);
    EXPECT_EQ(busy(KNIGHTS), 4);
    EXPECT_TRUE(action_queue_of(ARMY_QUEUE).empty());

    // An empty attack is accepted.
    clear_pending_attack();
    // It still enters the army queue, as an action of strength 0 that makes no unit busy.
    EXPECT_EQ(send_attack(), 0);
    EXPECT_EQ(last(ARMY_QUEUE).strength, 0);
    EXPECT_EQ(busy(KNIGHTS), 4);
}

// Everything an order can change.
struct order_state {
    // The comparison is made member by member, so a field added here takes part at once, but it
    // tells nothing until capture() fills it.
    std::array<Quantity, UNIT_COUNT> count{}, busy{};
    Quantity magic = 0;
    std::array<bool, kSpells> flags{};
    std::array<std::size_t, kActionQueues> queued{};
    Quantity pending_knights = 0, pending_cavalry = 0;
    // Included so that a refused command which still rolled the dice is noticed.
    std::uint64_t draws = 0;
    bool operator==(const order_state&) const = default;
};

order_state capture() {
    order_state s;
    for (UnitType u : indices(UNIT_COUNT)) {
        s.count[static_cast<std::size_t>(u)] = realm_army().get(u).count;
        s.busy[static_cast<std::size_t>(u)] = realm_army().get(u).busy;
    }
    s.magic = realm_goods().get(MAGIC);
    s.flags = realm().spell_flags;
    // Only the lengths are kept: an order added or removed shows, a change inside a queued order
    // does not.
    for (int q = 0; q < kActionQueues; ++q)
        s.queued[static_cast<std::size_t>(q)] = action_queue_of(static_cast<action_queue>(q)).size();
    s.pending_knights = pending_attack().knights;
    s.pending_cavalry = pending_attack().heavy_cavalry;
    s.draws = rng_draw_count();
    return s;
}

// The actions screen shows a button exactly when its check holds, so a check must never promise what its
// command refuses, nor hide what it would do.
TEST_F(Orders, EveryCheckAgreesWithItsCommand) {
    // SPY_DRA has no unit the player can send, so it must be refused whatever the state is.
    constexpr action_kind kOrders[] = {SPY_ARM, SPY_RES, THI_RES, THI_ARM, SHI_DAM,
                                       SHI_JAN, SHI_ELS, SHI_JON, SHI_LUK, SPY_DRA};
    // The fixed seed gives the same rounds in every run, so a failure can be repeated.
    rng_seed(2024);
    int refused = 0, done = 0;
    // The check is asked first, the command after it, as the screen does.
    auto check = [&](auto can, auto command) {
        // Taken before the check as well as the command, so a check that alters the state is
        // caught too whenever the command is then refused.
        const order_state before = capture();
        const bool offered = can();
        const int result = command();
        EXPECT_EQ(result, offered ? 0 : -1);
        if (result == 0) {
            ++done;
        } else {
            ++refused;
            EXPECT_TRUE(capture() == before) << "a refused command changed the state";
        }
    };
    for (int round = 0; round < 300; ++round) {
        reset_action_queues();
        clear_pending_attack();
        for (UnitType u : indices(UNIT_COUNT)) {
            const Quantity count = rng_mod(12);
            // busy is drawn from 0 to count and so never exceeds it; the + 1 also keeps the
            // argument above zero when count is 0.
            set_unit(static_cast<UnitType>(u), count, rng_mod(count + 1));
        }
        // With at most 11 units of a type, 22 for the two land types together, 0.08 of them stays
        // below 2 and the cost is 1. Magic 0 therefore refuses and 1 to 3 pays.
        realm_goods().set(MAGIC, rng_mod(4));
        for (std::size_t s = 0; s < kSpells; ++s)
            realm().spell_flags[s] = rng_mod(4) == 0;
        for (int i = 0; i < kIslands; ++i) {
            island_row row = realm_islands().get(i);
            // State 0, which blocks the conquest, comes up about once in three.
            row.state = static_cast<std::int32_t>(rng_mod(3));
            realm_islands().set(i, row);
        }
        realm_people().set(MAGES, rng_mod(3));

        // The steps build on each other without a reset, so later ones meet units made busy, magic
        // spent and an attack half chosen.
        for (int step = 0; step < 12; ++step) {
            // Zero is among the amounts and must be refused by check and command alike. It is
            // drawn before check() takes its snapshot, so it does not disturb the count of draws.
            const Quantity n = rng_mod(6);
            switch (rng_mod(7)) {
                case 0: {
                    const action_kind k = kOrders[rng_mod(std::size(kOrders))];
                    check([&] { return can_send_units(k, n); }, [&] { return send_units(k, n); });
                    break;
                }
                case 1: {
                    const action_kind k = kOrders[rng_mod(std::size(kOrders))];
                    check([&] { return can_send_all_units(k); }, [&] { return send_all_units(k); });
                    break;
                }
                case 2: {
                    const int s = static_cast<int>(rng_mod(kSpells));
                    check([&] { return can_cast(s); }, [&] { return cast_spell(s); });
                    break;
                }
                // Two of the seven numbers lead here, so units are chosen more often and the
                // attacks sent are not mostly empty.
                case 3:
                case 4: {
                    const auto u = rng_mod(2) == 0 ? KNIGHTS : HEAVY_CAVALRY;
                    check([&] { return can_add_pending(u, n); }, [&] { return add_pending(u, n); });
                    break;
                }
                case 5: {
                    const auto u = rng_mod(2) == 0 ? KNIGHTS : HEAVY_CAVALRY;
                    // No check goes with this command: it succeeds even with nothing free, and
                    // afterwards nothing of that type is left to choose. These steps count neither
                    // as done nor as refused.
                    EXPECT_EQ(add_all_pending(u), 0);
                    EXPECT_EQ(free_for_attack(u), 0);
                    break;
                }
                default: {
                    check([&] { return can_send_attack(); }, [&] { return send_attack(); });
                    break;
                }
            }
        }
    }
    // Both outcomes were seen often enough to mean something.
    EXPECT_GT(done, 300);
    // There are 300 x 12 = 3600 steps, about a seventh of them uncounted, so both bounds lie far
    // below an even split.
    EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace kesh
