#include "realm/commands.h"

#include <algorithm>
#include <limits>

#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/session.h"

namespace kesh {

namespace {

constexpr Quantity kNoLimit = std::numeric_limits<Quantity>::max();

bool is_profession(int p) {
    return p >= 0 && p < kProfessions;
}

// How many a stock pays for at a given cost; a cost of 0 or less sets no limit.
Quantity affordable(Quantity stock, std::int32_t cost) {
    if (cost <= 0) return kNoLimit;
    return std::max<Quantity>(0, stock / cost);
}

int build_n(int type, Quantity n) {
    if (n < 0) return -1;
    Realm& r = realm();
    const building_row row = r.buildings.get(type);
    const Quantity stone = sat_mul(n, row.stone);
    const Quantity wood = sat_mul(n, row.wood);
    const Quantity masons = sat_mul(n, row.masons);
    if (r.goods.get(STONE) < stone || r.goods.get(WOOD) < wood || r.masons_budget.get() < masons) return -1;
    r.goods.take(STONE, stone);
    r.goods.take(WOOD, wood);
    r.masons_budget.set(sat_sub(r.masons_budget.get(), masons));
    r.buildings.set_count(type, sat_add(row.count, n));
    return 0;
}

Budget& unit_budget(int unit) {
    return unit == SHIPS ? realm().shipyard_budget : realm().castle_budget;
}

int recruit_n(int unit, Quantity m) {
    if (m < 0) return -1;
    Realm& r = realm();
    unit_row row = r.army.get(unit);
    Budget& budget = unit_budget(unit);
    const Quantity people = sat_mul(m, row.people);
    const Quantity weapons = sat_mul(m, row.weapons);
    const Quantity gold = sat_mul(m, row.gold);
    const Quantity wood = sat_mul(m, row.wood);
    const Quantity places = sat_mul(m, row.castle);
    if (r.people.get(UNEMPLOYED) < people || r.goods.get(WEAPONS) < weapons || r.goods.get(GOLD) < gold ||
        r.goods.get(WOOD) < wood || budget.get() < places)
        return -1;
    r.people.take(UNEMPLOYED, people);
    r.goods.take(WEAPONS, weapons);
    r.goods.take(GOLD, gold);
    r.goods.take(WOOD, wood);
    budget.set(sat_sub(budget.get(), places));
    row.count = sat_add(row.count, m);
    r.army.set(unit, row);
    return 0;
}

bool is_recruitable(int unit) {
    return unit >= KNIGHTS && unit <= SHIPS;
}

}  // namespace

int assign_people(int profession) {
    if (!is_profession(profession)) return -1;
    const Quantity m = session().people_amount;
    People& people = realm_people();
    if (m < 0 || people.take(UNEMPLOYED, m) != 0) return -1;
    people.add_capped(profession, m);
    if (profession == MAGES) recount_mages();
    return 0;
}

int fill_workshops(int profession) {
    if (!is_profession(profession)) return -1;
    People& people = realm_people();
    const Quantity free = sat_sub(realm_buildings().count(WORKSHOPS), people.employed());
    const Quantity idle = people.get(UNEMPLOYED);
    if (free > 0 && idle > 0) {
        if (free < idle) {
            people.add_capped(profession, free);
            people.take(UNEMPLOYED, free);
        } else {
            people.add_capped(profession, idle);
            people.set(UNEMPLOYED, 0);
        }
    }
    if (profession == MAGES) recount_mages();
    return 0;
}

int build(int type) {
    if (type < 0 || type >= BUILDING_COUNT) return -1;
    return build_n(type, type == CASTLE ? 1 : session().build_amount);
}

int build_max(int type) {
    if (type < 0 || type >= BUILDING_COUNT) return -1;
    Realm& r = realm();
    if (type == CASTLE) {
        // Each level costs more masons' work than the last, so this ends; a level that costs no masons
        // (only a damaged castle count gives one) would never exhaust the budget, so it stops there.
        while (r.buildings.get(CASTLE).masons > 0 && build_n(CASTLE, 1) == 0) {
        }
        return 0;
    }
    const building_row row = r.buildings.get(type);
    Quantity n = affordable(r.masons_budget.get(), row.masons);
    n = std::min(n, affordable(r.goods.get(STONE), row.stone));
    n = std::min(n, affordable(r.goods.get(WOOD), row.wood));
    if (n == kNoLimit) n = session().build_amount;  // a building that costs nothing: the order amount
    return build_n(type, n);
}

int recruit(int unit) {
    if (!is_recruitable(unit)) return -1;
    return recruit_n(unit, session().army_amount);
}

int recruit_max(int unit) {
    if (!is_recruitable(unit)) return -1;
    Realm& r = realm();
    const unit_row row = r.army.get(unit);
    Quantity n = affordable(unit_budget(unit).get(), row.castle);
    n = std::min(n, affordable(r.people.get(UNEMPLOYED), row.people));
    n = std::min(n, affordable(r.goods.get(WEAPONS), row.weapons));
    n = std::min(n, affordable(r.goods.get(GOLD), row.gold));
    n = std::min(n, affordable(r.goods.get(WOOD), row.wood));
    if (n == kNoLimit) n = session().army_amount;  // a unit that costs nothing: the order amount
    return recruit_n(unit, n);
}

int toggle_dragon_growth() {
    realm().dragon_growth_enabled = !realm().dragon_growth_enabled;
    return 0;
}

}  // namespace kesh
