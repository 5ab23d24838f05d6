// SPDX-License-Identifier: GPL-3.0-or-later
#include "realm/commands.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/session.h"

namespace kesh {

namespace {

// Stands for "no limit" in the chains of std::min below: it survives them only when every cost is
// 0 or less.
constexpr Quantity kNoLimit = std::numeric_limits<Quantity>::max();

bool is_profession(Profession p) {
    return p >= 0 && p < kProfessions;
}

// How many a stock pays for at a given cost; a cost of 0 or less sets no limit.
Quantity affordable(Quantity stock, std::int32_t cost) {
    if (cost <= 0) return kNoLimit;
    // A stock of 17 at a cost of 5 pays for 3; a negative stock pays for none.
    return std::max<Quantity>(0, stock / cost);
}

bool is_building(BuildingType type) {
    return type >= 0 && type < BUILDING_COUNT;
}

bool is_recruitable(UnitType unit) {
    return unit >= KNIGHTS && unit <= SHIPS;
}

// The first of the checks whose stock is less than its need.
struct Check {
    Lack lack;
    Quantity need;
    Quantity have;
};
// The order of the list decides which lack is reported when several costs cannot be paid. Having
// exactly the need is enough.
Shortfall first_short(std::initializer_list<Check> checks) {
    for (const Check& c : checks)
        if (c.have < c.need) return Shortfall{c.lack, c.need, c.have};
    return Shortfall{};
}

// What n buildings of a type cost, and what of it the stocks and the masons do not pay.
Shortfall buildings_shortfall(BuildingType type, Quantity n) {
    if (n < 0) return Shortfall{Lack::NOT_OFFERED};
    // Reads only, so a button may ask as often as it likes. All three needs are for the whole
    // order of n at the present price.
    const Realm& r = realm();
    const building_row row = r.buildings.get(type);
    return first_short({{Lack::STONE, sat_mul(n, row.stone), r.goods.get(STONE)},
                        {Lack::WOOD, sat_mul(n, row.wood), r.goods.get(WOOD)},
                        {Lack::MASONS_WORK, sat_mul(n, row.masons), r.masons_budget.get()}});
}

// Checks nothing itself: the caller must have found no shortfall for the same n. take refuses a
// cost it cannot cover and its result is dropped here, so an unchecked call would add buildings
// that were not paid for.
void build_n(BuildingType type, Quantity n) {
    Realm& r = realm();
    const building_row row = r.buildings.get(type);
    r.goods.take(STONE, sat_mul(n, row.stone));
    r.goods.take(WOOD, sat_mul(n, row.wood));
    r.masons_budget.set(sat_sub(r.masons_budget.get(), sat_mul(n, row.masons)));
    // For the castle, set_count also raises the price of the next level; row is a copy and still
    // holds the price just paid.
    r.buildings.set_count(type, sat_add(row.count, n));
}

// Returned by reference, since recruit_n writes the remainder back through it.
Budget& unit_budget(UnitType unit) {
    return unit == SHIPS ? realm().shipyard_budget : realm().castle_budget;
}

Shortfall units_shortfall(UnitType unit, Quantity m) {
    if (m < 0) return Shortfall{Lack::NOT_OFFERED};
    const Realm& r = realm();
    const unit_row row = r.army.get(unit);
    // Training places: a realm without a castle lacks the castle itself, not room in it.
    const Lack places = unit == SHIPS                   ? Lack::SHIPYARDS
                        : r.buildings.count(CASTLE) > 0 ? Lack::CASTLE_PLACES
                                                        : Lack::NO_CASTLE;
    // These five needs must match what recruit_n takes and what recruit_max divides by; a cost
    // added to one belongs in all three.
    return first_short({{Lack::UNEMPLOYED, sat_mul(m, row.people), r.people.get(UNEMPLOYED)},
                        {Lack::WEAPONS, sat_mul(m, row.weapons), r.goods.get(WEAPONS)},
                        {Lack::GOLD, sat_mul(m, row.gold), r.goods.get(GOLD)},
                        {Lack::WOOD, sat_mul(m, row.wood), r.goods.get(WOOD)},
                        {places, sat_mul(m, row.castle), unit_budget(unit).get()}});
}

// Like build_n, relies on the caller's check. Recruits leave the unemployed and so the population,
// which counts no soldiers.
void recruit_n(UnitType unit, Quantity m) {
    Realm& r = realm();
    unit_row row = r.army.get(unit);
    Budget& budget = unit_budget(unit);
    r.people.take(UNEMPLOYED, sat_mul(m, row.people));
    r.goods.take(WEAPONS, sat_mul(m, row.weapons));
    r.goods.take(GOLD, sat_mul(m, row.gold));
    r.goods.take(WOOD, sat_mul(m, row.wood));
    budget.set(sat_sub(budget.get(), sat_mul(m, row.castle)));
    row.count = sat_add(row.count, m);
    r.army.set(unit, row);
}

}  // namespace

Quantity free_workshops() {
    // Everybody but the unemployed counts as employed, mages included. With 10 workshops and 12
    // employed this is -2, and train_shortfall then reports a lack even for n = 0.
    return sat_sub(realm_buildings().count(WORKSHOPS), realm_people().employed());
}

bool can_assign(Profession profession, Quantity n) {
    return is_profession(profession) && n >= 0 && realm_people().get(UNEMPLOYED) >= n;
}

Shortfall train_shortfall(Profession profession, Quantity n) {
    if (!is_profession(profession) || n < 0) return Shortfall{Lack::NOT_OFFERED};
    return first_short({{Lack::UNEMPLOYED, n, realm_people().get(UNEMPLOYED)},
                        {Lack::WORKSHOP_PLACES, n, free_workshops()}});
}

bool can_train(Profession profession, Quantity n) {
    return train_shortfall(profession, n).lack == Lack::NOTHING;
}

int assign_people(Profession profession, Quantity n) {
    if (!can_assign(profession, n)) return -1;
    People& people = realm_people();
    people.take(UNEMPLOYED, n);
    people.add_capped(profession, n);
    // Comes after both moves because it reads the new number of mages. It uses a hundred draws of
    // the random sequence, even when n is 0.
    if (profession == MAGES) recount_mages();
    return 0;
}

bool can_fill_workshops(Profession profession) {
    // Anybody moves when one person could be trained.
    return train_shortfall(profession, 1).lack == Lack::NOTHING;
}

int fill_workshops(Profession profession) {
    if (!is_profession(profession)) return -1;
    if (can_fill_workshops(profession)) {
        People& people = realm_people();
        // Both amounts are read before anybody moves, since moving people changes them; the check
        // above guarantees that each is at least 1. With 3 places and 5 idle, 3 move and 2 stay
        // unemployed.
        const Quantity free = free_workshops();
        const Quantity idle = people.get(UNEMPLOYED);
        if (free < idle) {
            people.add_capped(profession, free);
            people.take(UNEMPLOYED, free);
        } else {
            people.add_capped(profession, idle);
            people.set(UNEMPLOYED, 0);
        }
    }
    // Done even when nobody moved, so the estimate is rolled anew on each call for the mages.
    if (profession == MAGES) recount_mages();
    return 0;
}

Shortfall build_shortfall(BuildingType type, Quantity n) {
    if (!is_building(type)) return Shortfall{Lack::NOT_OFFERED};
    return buildings_shortfall(type, type == CASTLE ? 1 : n);
}

bool can_build(BuildingType type, Quantity n) {
    return build_shortfall(type, n).lack == Lack::NOTHING;
}

int build(BuildingType type, Quantity n) {
    if (!can_build(type, n)) return -1;
    // The castle's amount must be replaced by 1 here just as in build_shortfall, or more levels
    // would be built than were checked.
    build_n(type, type == CASTLE ? 1 : n);
    return 0;
}

bool can_build_max(BuildingType type) {
    return can_build(type, 1);
}

int build_max(BuildingType type, Quantity n) {
    if (!is_building(type)) return -1;
    if (!can_build_max(type)) return 0;  // nothing to build: not a refusal
    Realm& r = realm();
    // The price rises with each level, so one division cannot tell how many fit. From a castle
    // count of 1, the levels cost 4 and then 6 masons' work, 32 and 48 stone, 16 and 24 wood:
    // budgets of 10, 80 and 40 pay for exactly two.
    if (type == CASTLE) {
        // Each level costs more masons' work than the last, so this ends; a level that costs no masons
        // (only a damaged castle count gives one) would never exhaust the budget, so it stops there.
        while (r.buildings.get(CASTLE).masons > 0 && can_build(CASTLE, 1))
            build_n(CASTLE, 1);
        return 0;
    }
    const building_row row = r.buildings.get(type);
    // Here the price stays the same, so the scarcest stock decides: work for 5, stone for 3 and
    // wood for 5 build 3.
    Quantity most = affordable(r.masons_budget.get(), row.masons);
    most = std::min(most, affordable(r.goods.get(STONE), row.stone));
    most = std::min(most, affordable(r.goods.get(WOOD), row.wood));
    if (most == kNoLimit) most = n;  // a building that costs nothing: the order amount
    return build(type, most);
}

Shortfall recruit_shortfall(UnitType unit, Quantity n) {
    if (!is_recruitable(unit)) return Shortfall{Lack::NOT_OFFERED};
    return units_shortfall(unit, n);
}

bool can_recruit(UnitType unit, Quantity n) {
    return recruit_shortfall(unit, n).lack == Lack::NOTHING;
}

int recruit(UnitType unit, Quantity n) {
    if (!can_recruit(unit, n)) return -1;
    recruit_n(unit, n);
    return 0;
}

bool can_recruit_max(UnitType unit) {
    return can_recruit(unit, 1);
}

int recruit_max(UnitType unit, Quantity n) {
    if (!is_recruitable(unit)) return -1;
    if (!can_recruit_max(unit)) return 0;  // nobody to recruit: not a refusal
    Realm& r = realm();
    const unit_row row = r.army.get(unit);
    // The castle cost is paid from the budget that unit_budget picks, for ships the shipyards'.
    // can_recruit_max has passed, so each limit below is at least 1.
    Quantity most = affordable(unit_budget(unit).get(), row.castle);
    most = std::min(most, affordable(r.people.get(UNEMPLOYED), row.people));
    most = std::min(most, affordable(r.goods.get(WEAPONS), row.weapons));
    most = std::min(most, affordable(r.goods.get(GOLD), row.gold));
    most = std::min(most, affordable(r.goods.get(WOOD), row.wood));
    if (most == kNoLimit) most = n;  // a unit that costs nothing: the order amount
    return recruit(unit, most);
}

int toggle_dragon_growth() {
    realm().dragon_growth_enabled = !realm().dragon_growth_enabled;
    return 0;
}

}  // namespace kesh
