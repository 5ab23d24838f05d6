// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <limits>

#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "storage/savegame.h"

namespace kesh {

namespace {

// Slot numbers of the record; the savegame holds the 128 values in this order.
constexpr int kDragonsSlot = 0;
constexpr int kSpellsSlot = 8;
constexpr int kArmyCountSlot = 12;
constexpr int kArmyBusySlot = 17;
constexpr int kBuildingsSlot = 22;
constexpr int kPeopleSlot = 30;
constexpr int kGoodsSlot = 53;
constexpr int kIslandsSlot = 72;
constexpr int kTurnSlot = 76;
constexpr int kMoraleSlot = 77;
constexpr int kEnemySpeedSlot = 78;
constexpr int kEnemySlot = 79;
constexpr int kAmountsSlot = 109;  // amount and step of each of the four screens, in turn
constexpr int kBudgetsSlot = 117;
constexpr int kGrowthSlot = 120;
constexpr int kHomeNewsSlot = 121;
constexpr int kHomeFontSlot = 122;
constexpr int kActionNewsSlot = 123;
constexpr int kActionFontSlot = 124;
constexpr int kMageSlot = 125;
constexpr int kReservedSlot = 126;
constexpr int kDifficultySlot = 127;

static_assert(kDragonsSlot == saved_slots::DRAGONS && kArmyCountSlot == saved_slots::ARMY &&
              kBuildingsSlot == saved_slots::BUILDINGS && kPeopleSlot == saved_slots::PEOPLE &&
              kGoodsSlot == saved_slots::GOODS && kTurnSlot == saved_slots::TURN);
static_assert(kDragonsSlot + kDragonStages == kSpellsSlot);
static_assert(kSpellsSlot + kSpells == kArmyCountSlot);
static_assert(kArmyCountSlot + UNIT_COUNT == kArmyBusySlot);
static_assert(kArmyBusySlot + UNIT_COUNT == kBuildingsSlot);
static_assert(kBuildingsSlot + BUILDING_COUNT == kPeopleSlot);
static_assert(kPeopleSlot + PEOPLE_COUNT == kGoodsSlot);
static_assert(kGoodsSlot + GOODS_COUNT == kIslandsSlot);
static_assert(kIslandsSlot + kIslands == kTurnSlot);
static_assert(kEnemySlot + kEnemyBlockSize == kAmountsSlot);
static_assert(kAmountsSlot + 8 == kBudgetsSlot);
static_assert(kDifficultySlot + 1 == kSavedSlots);

SavedState g_saved{};

constexpr std::int32_t kMaxRestoredDragons = 1 << 16;

std::int32_t low32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

struct AmountRef {
    Quantity* amount;
    std::int32_t* step;
};

// The four order amounts and their steps, in the order of their slots. Built with to_array so that a
// missing row does not compile (it would be a null pointer).
std::array<AmountRef, 4> amounts(Session& s) {
    return std::to_array<AmountRef>({
        {&s.build_amount, &s.build_step},
        {&s.people_amount, &s.people_step},
        {&s.army_amount, &s.army_step},
        {&s.action_amount, &s.action_step},
    });
}

}  // namespace

SavedState& saved_state() {
    return g_saved;
}

void flatten_state() {
    SavedState& v = g_saved;
    Realm& r = realm();
    Session& s = session();

    for (int i = 0; i < kDragonStages; ++i)
        v[kDragonsSlot + i] = r.dragons.get(i);
    for (int i = 0; i < kSpells; ++i)
        v[kSpellsSlot + i] = r.spell_flags[static_cast<std::size_t>(i)] ? 1 : 0;
    for (UnitType i : indices(UNIT_COUNT))
        v[kArmyCountSlot + i] = r.army.get(i).count;
    for (UnitType i : indices(UNIT_COUNT))
        v[kArmyBusySlot + i] = r.army.get(i).busy;
    for (BuildingType i : indices(BUILDING_COUNT))
        v[kBuildingsSlot + i] = r.buildings.count(i);
    for (Profession i : indices(PEOPLE_COUNT))
        v[kPeopleSlot + i] = r.people.get(i);
    for (Good i : indices(GOODS_COUNT))
        v[kGoodsSlot + i] = r.goods.get(i);
    for (int i = 0; i < kIslands; ++i)
        v[kIslandsSlot + i] = r.islands.get(i).state;
    v[kTurnSlot] = r.turn;
    v[kMoraleSlot] = r.morale.get();
    v[kEnemySpeedSlot] = r.enemy_speed;

    const auto block = enemy_save_block();
    for (int i = 0; i < kEnemyBlockSize; ++i)
        v[kEnemySlot + i] = block[static_cast<std::size_t>(i)];

    const auto refs = amounts(s);
    for (int i = 0; i < 4; ++i) {
        v[kAmountsSlot + 2 * i] = *refs[static_cast<std::size_t>(i)].amount;
        v[kAmountsSlot + 2 * i + 1] = *refs[static_cast<std::size_t>(i)].step;
    }
    v[kBudgetsSlot] = r.masons_budget.get();
    v[kBudgetsSlot + 1] = r.castle_budget.get();
    v[kBudgetsSlot + 2] = r.shipyard_budget.get();
    v[kGrowthSlot] = r.dragon_growth_enabled ? 1 : 0;
    v[kHomeNewsSlot] = s.show_home_news ? 1 : 0;
    v[kHomeFontSlot] = s.home_news_font;
    v[kActionNewsSlot] = s.show_action_news ? 1 : 0;
    v[kActionFontSlot] = s.action_news_font;
    v[kMageSlot] = s.mage_success_estimate;
    v[kReservedSlot] = 0;
    v[kDifficultySlot] = s.overall_difficulty;
}

void restore_state() {
    const SavedState& v = g_saved;
    Realm& r = realm();
    Session& s = session();

    // A game never holds more than its eight starting eggs, and the turn draws once per dragon, so an
    // edited count in the billions would stall every turn: it is cut to a bound no game reaches.
    for (int i = 0; i < kDragonStages; ++i)
        r.dragons.set(i, std::min(low32(v[kDragonsSlot + i]), kMaxRestoredDragons));
    for (int i = 0; i < kSpells; ++i)
        r.spell_flags[static_cast<std::size_t>(i)] = v[kSpellsSlot + i] != 0;
    // The army setter stores count and busy together: counts first, keeping busy, then busy.
    for (UnitType i : indices(UNIT_COUNT)) {
        unit_row row = r.army.get(i);
        row.count = v[kArmyCountSlot + i];
        r.army.set(i, row);
    }
    for (UnitType i : indices(UNIT_COUNT)) {
        unit_row row = r.army.get(i);
        row.busy = v[kArmyBusySlot + i];
        r.army.set(i, row);
    }
    // Through the setter, so that the castle's costs follow its count.
    for (BuildingType i : indices(BUILDING_COUNT))
        r.buildings.set_count(i, v[kBuildingsSlot + i]);
    for (Profession i : indices(PEOPLE_COUNT))
        r.people.set(i, v[kPeopleSlot + i]);
    for (Good i : indices(GOODS_COUNT))
        r.goods.set(i, v[kGoodsSlot + i]);
    for (int i = 0; i < kIslands; ++i) {
        island_row row = r.islands.get(i);
        row.state = low32(v[kIslandsSlot + i]);
        r.islands.set(i, row);
    }
    r.turn = v[kTurnSlot];
    r.morale.store_unclamped(low32(v[kMoraleSlot]));
    r.enemy_speed = low32(v[kEnemySpeedSlot]);

    std::array<std::int64_t, kEnemyBlockSize> block{};
    for (int i = 0; i < kEnemyBlockSize; ++i)
        block[static_cast<std::size_t>(i)] = v[kEnemySlot + i];
    enemy_restore_block(block);  // the peace comes first in the block

    const auto refs = amounts(s);
    for (int i = 0; i < 4; ++i) {
        const std::int64_t amount = v[kAmountsSlot + 2 * i];
        const std::int64_t step = v[kAmountsSlot + 2 * i + 1];
        if (amount > 0) *refs[static_cast<std::size_t>(i)].amount = amount;
        // A step is a divisor of the amount: one beyond 32 bits would wrap to 0 or below, so it is kept.
        if (step > 0 && step <= std::numeric_limits<std::int32_t>::max())
            *refs[static_cast<std::size_t>(i)].step = static_cast<std::int32_t>(step);
    }
    r.masons_budget.set(v[kBudgetsSlot]);
    r.castle_budget.set(v[kBudgetsSlot + 1]);
    r.shipyard_budget.set(v[kBudgetsSlot + 2]);
    r.dragon_growth_enabled = v[kGrowthSlot] != 0;
    if (v[kHomeNewsSlot] >= 0) s.show_home_news = v[kHomeNewsSlot] != 0;
    if (v[kHomeFontSlot] >= 0) s.home_news_font = low32(v[kHomeFontSlot]);
    if (v[kActionNewsSlot] >= 0) s.show_action_news = v[kActionNewsSlot] != 0;
    if (v[kActionFontSlot] >= 0) s.action_news_font = low32(v[kActionFontSlot]);
    s.mage_success_estimate = low32(v[kMageSlot]);
    s.overall_difficulty = low32(v[kDifficultySlot]);
}

}  // namespace kesh
