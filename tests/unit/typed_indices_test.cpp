// SPDX-License-Identifier: GPL-3.0-or-later
// Goods slots, professions, buildings and units are distinct index types: a profession passed where a
// goods slot is meant, or a number passed where any index is meant, does not compile.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "common/indices.h"
#include "realm/commands.h"
#include "realm/realm.h"

namespace kesh {
namespace {

// Whether the accessor takes an index of type I (the remaining arguments given as Rest).
template <auto F, class Self, class I, class... Rest>
constexpr bool takes = std::is_invocable_v<decltype(F), Self, I, Rest...>;

static_assert(takes<&Goods::get, const Goods&, Good>);
static_assert(!takes<&Goods::get, const Goods&, Profession>);  // realm_goods().get(FARMERS)
static_assert(!takes<&Goods::get, const Goods&, UnitType>);
static_assert(!takes<&Goods::get, const Goods&, int>);
static_assert(!takes<&Goods::set, Goods&, Profession, Quantity>);
static_assert(!takes<&Goods::take, Goods&, BuildingType, Quantity>);
static_assert(!takes<&Goods::add_capped, Goods&, Profession, Quantity>);

static_assert(takes<&People::get, const People&, Profession>);
static_assert(!takes<&People::get, const People&, Good>);  // realm_people().get(FOOD)
static_assert(!takes<&People::set, People&, int, Quantity>);

static_assert(takes<&Buildings::count, const Buildings&, BuildingType>);
static_assert(!takes<&Buildings::count, const Buildings&, UnitType>);
static_assert(!takes<&Buildings::set_count, Buildings&, Good, Quantity>);
static_assert(!takes<&Buildings::get, const Buildings&, int>);

static_assert(takes<&Army::get, const Army&, UnitType>);
static_assert(!takes<&Army::get, const Army&, BuildingType>);  // realm_army().get(HOUSES)
static_assert(!takes<&Army::set, Army&, Profession, const unit_row&>);

// The commands take the same types as the counters they change.
static_assert(std::is_invocable_v<decltype(&build), BuildingType, Quantity>);
static_assert(!std::is_invocable_v<decltype(&build), UnitType, Quantity>);
static_assert(!std::is_invocable_v<decltype(&recruit), BuildingType, Quantity>);
static_assert(!std::is_invocable_v<decltype(&can_recruit_max), int>);
static_assert(!std::is_invocable_v<decltype(&assign_people), Good, Quantity>);
static_assert(!std::is_invocable_v<decltype(&fill_workshops), UnitType>);

template <class E>
std::vector<int> numbers(index_range<E> range) {
    std::vector<int> out;
    for (E e : range)
        out.push_back(e);
    return out;
}

TEST(TypedIndices, RangesVisitEveryIndexOnceInOrder) {
    EXPECT_EQ(numbers(indices(UNIT_COUNT)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(numbers(indices(KNIGHTS, SHADOWS)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(numbers(indices(GOLD, SPARE)), (std::vector<int>{GOLD, RAW_MAGIC, MAGIC}));
    EXPECT_EQ(numbers(indices<Profession>(kProfessions)).back(), MAGES);  // the unemployed excluded
    EXPECT_EQ(numbers(indices(GOODS_COUNT)).size(), 19u);
    EXPECT_TRUE(numbers(indices(SPARE, ORE)).empty());  // an end before the start: nothing
    EXPECT_TRUE(numbers(indices<Good>(-3)).empty());
}

}  // namespace
}  // namespace kesh
