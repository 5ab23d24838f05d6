// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/random.h"
#include "realm/realm.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

class Housing : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        clear();
    }
    static void clear() {
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, 0);
        realm_buildings().set_count(HOUSES, 0);
        realm_buildings().set_count(WORKSHOPS, 0);
    }
    static Quantity people(Profession i) { return realm_people().get(i); }
};

TEST_F(Housing, CapacityHasDiminishingReturns) {
    struct Case {
        Quantity houses;
        double capacity;
    };
    const Case cases[] = {{0, 1.0}, {-5, 1.0}, {1, 128.0}, {2, 218.51}, {4, 356.41}, {100, 2379.47}};
    for (const auto& c : cases)
        EXPECT_NEAR(housing_capacity(c.houses), c.capacity, 0.01) << c.houses << " houses";

    // Beyond the houses summed one by one the closed form continues the sum without a jump.
    for (Quantity h : {Quantity{1} << 16, Quantity{1} << 20}) {
        EXPECT_NEAR(housing_capacity(h + 1) - housing_capacity(h), 128.0 / std::sqrt(double(h + 1)), 1e-6);
    }
    EXPECT_NEAR(housing_capacity(Quantity{1} << 40), 128.0 * 2.0 * 1048576.0,
                200.0);  // a huge count is answered at once
}

TEST_F(Housing, KeptSumsAreExactlyThoseAddedHouseByHouse) {
    // Asked in any order, growing and shrinking, the capacity is the very number the plain sum gives.
    for (Quantity h :
         {Quantity{1000}, Quantity{7}, Quantity{65536}, Quantity{1}, Quantity{40000}, Quantity{0}}) {
        double c = 0.0;
        for (Quantity k = 1; k <= h; ++k)
            c += 128.0 / std::sqrt(static_cast<double>(k));
        EXPECT_EQ(housing_capacity(h), std::max(c, 1.0)) << h << " houses";
    }
}

TEST_F(Housing, PopulationMovesHalfwayTowardsTheCapacity) {
    // No houses: capacity 1; an empty realm stays empty, three unemployed shrink to two.
    housing();
    EXPECT_EQ(realm_people().population(), 0);
    realm_people().set(UNEMPLOYED, 3);
    housing();
    EXPECT_EQ(people(UNEMPLOYED), 2);

    clear();
    realm_buildings().set_count(HOUSES, 1);
    realm_people().set(FARMERS, 40);
    realm_people().set(UNEMPLOYED, 60);
    housing();  // 100 below 128: half the gap are born unemployed
    EXPECT_EQ(people(UNEMPLOYED), 74);
    EXPECT_EQ(people(FARMERS), 40);

    clear();
    realm_buildings().set_count(HOUSES, 1);
    realm_people().set(FARMERS, 101);
    realm_people().set(MAGES, 30);
    realm_people().set(UNEMPLOYED, 69);
    housing();  // 200 above 128: every group shrinks to 82 %, truncated
    EXPECT_EQ(people(FARMERS), 82);
    EXPECT_EQ(people(MAGES), 24);
    EXPECT_EQ(people(UNEMPLOYED), 56);
}

TEST_F(Housing, OneLastPersonIsKeptWhenShrinkingWouldEmptyTheRealm) {
    // Two people without houses: f = 0.75 truncates both to nothing, so the last group keeps one.
    realm_people().set(FARMERS, 1);
    realm_people().set(MILLERS, 1);
    housing();
    EXPECT_EQ(people(FARMERS), 0);
    EXPECT_EQ(people(MILLERS), 1);
}

TEST_F(Housing, WorkshopsSendTheSurplusHome) {
    realm_buildings().set_count(WORKSHOPS, 10);
    realm_people().set(FARMERS, 6);
    realm_people().set(MILLERS, 6);
    rng_script({});
    workshops();
    EXPECT_EQ(people(FARMERS), 5);
    EXPECT_EQ(people(MILLERS), 5);
    EXPECT_EQ(people(UNEMPLOYED), 2);
    EXPECT_EQ(rng_draw_count(), 0u);

    // 7 and 5 scale to 5 and 4 with 3 unemployed; one goes back to the work they came from. The draws
    // for professions that lost nobody are passed over.
    struct Case {
        std::vector<int> draws;
        Quantity farmers, millers;
    };
    const Case cases[] = {{{0, 21, FARMERS}, 6, 4}, {{MILLERS}, 5, 5}};
    for (const auto& c : cases) {
        clear();
        realm_buildings().set_count(WORKSHOPS, 10);
        realm_people().set(FARMERS, 7);
        realm_people().set(MILLERS, 5);
        rng_script(c.draws);
        workshops();
        EXPECT_EQ(people(FARMERS), c.farmers);
        EXPECT_EQ(people(MILLERS), c.millers);
        EXPECT_EQ(people(UNEMPLOYED), 2);
        EXPECT_EQ(realm_people().employed(), 10);
        EXPECT_EQ(rng_script_left(), 0u);
    }
}

TEST_F(Housing, WorkshopsLeaveAFittingWorkforceAlone) {
    realm_buildings().set_count(WORKSHOPS, 12);
    realm_people().set(FARMERS, 6);
    realm_people().set(MILLERS, 6);
    realm_people().set(UNEMPLOYED, 9);
    workshops();
    EXPECT_EQ(people(FARMERS), 6);
    EXPECT_EQ(people(MILLERS), 6);
    EXPECT_EQ(people(UNEMPLOYED), 9);
}

TEST_F(Housing, WorkshopRebalancingEndsOnDamagedCounts) {
    // Head counts below zero (only a loaded game can hold them) must not keep the random moves going.
    struct Case {
        Quantity workshops, farmers, millers, unemployed;
    };
    const Case cases[] = {
        {10, -50, 100, 0}, {0, 5, 0, 0}, {-3, 5, 5, -7}, {1, kStockCap, -kStockCap + 10, 0}};
    for (const auto& c : cases) {
        clear();
        realm_buildings().set_count(WORKSHOPS, c.workshops);
        realm_people().set(FARMERS, c.farmers);
        realm_people().set(MILLERS, c.millers);
        realm_people().set(UNEMPLOYED, c.unemployed);
        workshops();
        EXPECT_LE(realm_people().employed(), std::max<Quantity>(c.workshops, 0));
    }
    // No workshops: everybody employed goes home.
    clear();
    realm_people().set(FARMERS, 5);
    realm_people().set(MAGES, 3);
    workshops();
    EXPECT_EQ(realm_people().employed(), 0);
    EXPECT_EQ(people(UNEMPLOYED), 8);
}

}  // namespace
}  // namespace kesh
