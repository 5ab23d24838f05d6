// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy's shadows: fear and the hunt for the eldest dragon against the realm's shadows.
#include <gtest/gtest.h>

#include <string>

#include "common/random.h"
#include "conflict_support.h"

namespace kesh {
namespace {

using test::deed;
using test::set_units;

using Case = test::resolution_case;

// Runs enemy deeds of fear and dragon hunting through the shared resolution fixture, each with a
// fixed strength and scripted draws. One test pins the chance from both sides, with and without
// the candle; the other collects outcomes settled by a limit or a missing side. Each case sets up
// the realm, resolves one deed, then compares success, report and state.
class Shadows : public ResolutionTest {};

TEST_F(Shadows, ChancesAgainstTenShadowsOfPowerTwo) {
    struct Row {
        action_kind kind;
        bool candle;
        // First draw that fails: c - 1 succeeds and c does not. For fear, 100 * 20 / (20 + 20) =
        // 50; with the candle 2000 / 52 = 38.4 is cut to 38.
        int c;
    } rows[] = {
        {SHA_FEA, false, 50},  // 2000 / 40
        {SHA_DRA, false, 5},   // 2000 / 400
        {SHA_FEA, true, 38},   // B = 32: 2000 / 52
        {SHA_DRA, true, 3},    // 2000 / 592
    };
    for (const Row& r : rows) {
        const auto setup = [r] {
            test::set_power(SHADOWS, 2);
            set_units(SHADOWS, 10);
            realm().spell_flags[3] = r.candle;
        };
        // Below the chance the deed succeeds (the hunt then kills the egg with a second draw).
        const bool fear = r.kind == SHA_FEA;
        const std::string name = std::string(fear ? "fear" : "hunt") + (r.candle ? " by candle light" : "");
        run(Case{name + " succeeds",
                 setup,
                 deed(1, r.kind, 0, 20),
                 fear ? std::vector<int>{r.c - 1} : std::vector<int>{r.c - 1, 0},
                 true,
                 {1},
                 [fear] {
                     EXPECT_EQ(realm().morale.get(), fear ? -128 : 0);
                     EXPECT_EQ(realm_dragons().highest_stage(), fear ? 0 : -1);
                 }});
        // Expects morale 0 and a living egg, so this run must not inherit what the successful one
        // before it changed.
        run(Case{name + " fails", setup, deed(1, r.kind, 0, 20), {r.c}, false, {0}, [] {
                     EXPECT_EQ(realm().morale.get(), 0);
                     EXPECT_EQ(realm_dragons().highest_stage(), 0);
                 }});
    }
}

TEST_F(Shadows, EdgesOfTheRealm) {
    // An empty draw list marks a case decided without a roll. With strength 0 and no shadows at
    // home the deed fails, so missing strength outranks missing defenders. In the hunt without
    // defenders the single draw, 50, decides the egg's fate: the deed succeeds but reports 0.
    const Case cases[] = {
        {"no shadows at home: fear without a roll", [] {}, deed(1, SHA_FEA, 0, 20), {}, true, {1}, [] {}},
        {"all shadows busy count as none",
         [] { set_units(SHADOWS, 10, 10); },
         deed(1, SHA_FEA, 0, 20),
         {},
         true,
         {1},
         [] { EXPECT_EQ(realm_army().get(SHADOWS).busy, 10); }},
        {"fear at morale -1000 leaves -1024",
         [] { realm().morale.set(-1000); },
         deed(1, SHA_FEA, 0, 20),
         {},
         true,
         {1},
         [] { EXPECT_EQ(realm().morale.get(), -1024); }},
        {"no strength fails without a roll", [] {}, deed(1, SHA_DRA, 0, 0), {}, false, {0}, [] {}},
        {"the hunt finds only the egg and the roll spares it",
         [] {},
         deed(1, SHA_DRA, 0, 20),
         {50},
         true,
         {0},
         [] { EXPECT_EQ(realm_dragons().get(0), 1); }},
        {"a record that says the player sent them is still told as the enemy's",
         [] {},
         deed(0, SHA_FEA, 0, 20),
         {},
         true,
         {1},
         [] {}},
    };
    for (const Case& c : cases)
        run(c);
}

}  // namespace
}  // namespace kesh
