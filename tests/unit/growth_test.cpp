// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/random.h"
#include "realm/realm.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

// Checks dragon_growth() against a small fixed realm: no dragons, one mage among 100 people, war
// and growth switched on. A test changes what it needs, scripts the random draws, then compares
// the result, the dragons in each stage and the draws used. Tests with several cases call SetUp()
// again so that dragons left from one case do not take the draws of the next.
class Growth : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, 0);
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, 0);
        realm_people().set(MAGES, 1);
        realm_people().set(UNEMPLOYED, 99);  // a mage share of 1 %
        realm().peace = false;
        realm().dragon_growth_enabled = true;
    }
};

constexpr int kGrows = 0;     // below every threshold
// By the formula below, even stage 0 with nothing but mages only reaches 8 * 10000 / 256 * 2 =
// 625.
constexpr int kFails = 9999;  // above every threshold

TEST_F(Growth, NothingGrowsWithoutMagesConsentOrWar) {
    for (int blocker = 0; blocker < 3; ++blocker) {
        SetUp();
        realm_dragons().set(0, 10);
        if (blocker == 0) realm_people().set(MAGES, 0);
        if (blocker == 1) realm().dragon_growth_enabled = false;
        if (blocker == 2) realm().peace = true;
        // Draws that would succeed are on offer, so a count of zero shows that the blocker stops
        // the turn before any try.
        rng_script({kGrows, kGrows, kGrows});
        EXPECT_FALSE(dragon_growth()) << "blocker " << blocker;
        EXPECT_EQ(realm_dragons().get(0), 10);
        EXPECT_EQ(rng_draw_count(), 0u);
    }
}

TEST_F(Growth, TriesStopEarlierOnceADragonHasGrown) {
    realm_dragons().set(0, 10);
    rng_script({kGrows, kFails, kFails, kFails, kFails, kFails, kFails, kFails, kFails, kFails, kFails});
    EXPECT_TRUE(dragon_growth());
    EXPECT_EQ(realm_dragons().get(0), 9);
    // The hatched dragon gets no try at stage 1 in the same call, or a tenth draw would be used.
    EXPECT_EQ(realm_dragons().get(1), 1);
    EXPECT_EQ(rng_draw_count(), 9u);  // ten eggs, one hatched: nine tries

    SetUp();
    // After one success one egg is left and one try is already used, so the tries end.
    realm_dragons().set(0, 2);
    rng_script({kGrows, kGrows});
    EXPECT_TRUE(dragon_growth());
    EXPECT_EQ(realm_dragons().get(1), 1);  // the second egg gets no try this turn
    EXPECT_EQ(rng_draw_count(), 1u);
}

TEST_F(Growth, ThresholdDependsOnStageAndMages) {
    // Stage 0 with a mage share of 1 %: 8 * 10000 / 256 * 1.01 = 315.625.
    struct Case {
        int stage;
        Quantity mages, unemployed;
        int draw;
        bool grows;
    };
    // Each pair holds the last whole draw that grows and the first that fails, so the threshold is
    // pinned from both sides.
    const Case cases[] = {
        {0, 1, 99, 315, true}, {0, 1, 99, 316, false},
        {6, 1, 99, 78, true},  {6, 1, 99, 79, false},  // 2 * 10000 / 256 * 1.01 = 78.9
        {6, 1, 0, 156, true},  {6, 1, 0, 157, false},  // nothing but mages: twice as likely, 156.25
    };
    for (const auto& c : cases) {
        SetUp();
        realm_people().set(MAGES, c.mages);
        realm_people().set(UNEMPLOYED, c.unemployed);
        realm_dragons().set(c.stage, 1);
        rng_script({c.draw});
        EXPECT_EQ(dragon_growth(), c.grows) << "stage " << c.stage << ", draw " << c.draw;
        EXPECT_EQ(realm_dragons().get(c.stage + 1), c.grows ? 1 : 0);
    }
}

TEST_F(Growth, GrownDragonIsNotTriedAgainAndMaturityIsJudgedBeforeGrowth) {
    realm_dragons().set(6, 1);
    rng_script({kGrows, kGrows});
    EXPECT_TRUE(dragon_growth());
    EXPECT_EQ(realm_dragons().get(7), 1);
    EXPECT_FALSE(realm().dragon_matured);
    EXPECT_EQ(rng_draw_count(), 1u);

    // Next turn the DRAK, which is never tried, counts as mature.
    rng_script({});
    // No SetUp() here: the dragon that reached stage 7 above must still be there.
    EXPECT_FALSE(dragon_growth());
    EXPECT_TRUE(realm().dragon_matured);
    EXPECT_EQ(rng_draw_count(), 0u);
}

}  // namespace
}  // namespace kesh
