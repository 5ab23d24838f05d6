// SPDX-License-Identifier: GPL-3.0-or-later
#include "realm/realm.h"

#include <algorithm>
#include <cmath>

#include "common/random.h"
#include "realm/rules.h"

namespace kesh {

namespace {
// The one realm of the program. The functions below use it directly; other files reach it through
// realm().
Realm g_realm;

// Castle costs per level once the castle count is set: fixed, whatever the rules file says.
constexpr std::int32_t kCastleWood = 8;
constexpr std::int32_t kCastleStone = 16;
// The price is that of the next level: with 2 castles standing it is 3 * 8 wood, 3 * 16 stone and
// 3 * 2 masons' work.
constexpr std::int32_t kCastleMasons = 2;

// Narrows by clamping, so a huge castle count gives the largest 32-bit cost and not a wrapped,
// possibly negative one.
std::int32_t clamp_i32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// sqrt(s) and 4^s, each rounded to single precision as the rules have it.
double dragon_factor(int stage) {
    // Stage 0 gives 0, stage 1 gives 4 and stage 2 gives 1.414 * 16 = 22.63.
    float root = std::sqrt(static_cast<float>(stage));
    float power = std::pow(4.0f, static_cast<float>(stage));
    return static_cast<double>(root) * static_cast<double>(power);
}

bool roll(std::int32_t p) {
    // The draw runs from 0 to 99, so a p of 0 or less never succeeds and 100 or more always does;
    // either way one draw is used.
    return rng_mod(100) < p;
}
}  // namespace

Realm& realm() {
    return g_realm;
}

// --- counters

template <class E, E N>
int Counters<E, N>::take(E i, Quantity a) {
    auto& v = v_[static_cast<std::size_t>(i)];
    // All or nothing: a stock that is too small stays as it is and the caller gets -1.
    if (v < a) return -1;
    v = sat_sub(v, a);
    return 0;
}

template <class E, E N>
void Counters<E, N>::add_capped(E i, Quantity a) {
    auto& v = v_[static_cast<std::size_t>(i)];
    v = sat_add(v, a);
    if (v > kStockCap) v = kStockCap;
}

template <class E, E N>
void Counters<E, N>::scale_all(double f) {
    if (!(f > 0.0)) f = 0.0;  // below 0 (and NaN) count as 0
    for (auto& v : v_)
        v = trunc_i64(static_cast<double>(v) * f);
}

// The member templates are defined in this file only, so other files can link to just these two
// kinds of counter; a new kind needs its own line here.
template class Counters<Good, GOODS_COUNT>;
template class Counters<Profession, PEOPLE_COUNT>;

Quantity Goods::total() const {
    Quantity sum = 0;
    for (Good g : indices(ORE, SPARE))
        sum = sat_add(sum, get(g));
    return sum;
}

void Goods::reset() {
    v_.fill(0);
    set(STONE, 4);
    set(WOOD, 4);
}

Quantity People::population() const {
    // Counts the unemployed too, but no soldiers, who are kept in the army's rows.
    Quantity sum = 0;
    for (Quantity v : v_)
        sum = sat_add(sum, v);
    return sum;
}

Quantity People::employed() const {
    return sat_sub(population(), get(UNEMPLOYED));
}

void People::reset() {
    v_.fill(0);
    set(UNEMPLOYED, 1);
}

// --- buildings

void Buildings::set(BuildingType i, const building_row& row) {
    // Only the count is taken over; the costs in the row passed in are ignored.
    set_count(i, row.count);
}

void Buildings::set_count(BuildingType i, Quantity count) {
    auto& r = rows_[static_cast<std::size_t>(i)];
    r.count = count;
    if (i == CASTLE) {
        // Every change of the castle count has to pass through here to keep the price in step with
        // it, in both directions: a lost castle makes the next level cheaper again.
        Quantity level = sat_add(count, 1);
        r.wood = clamp_i32(sat_mul(level, kCastleWood));
        r.stone = clamp_i32(sat_mul(level, kCastleStone));
        r.masons = clamp_i32(sat_mul(level, kCastleMasons));
    }
}

void Buildings::scale_all(double f) {
    if (!(f > 0.0)) f = 0.0;
    // Goes through set_count and not straight to the rows, so that the castle's price follows its
    // new count.
    for (BuildingType b : indices(BUILDING_COUNT))
        set_count(b, trunc_i64(static_cast<double>(count(b)) * f));
}

Quantity Buildings::total() const {
    Quantity sum = 0;
    for (const auto& r : rows_)
        sum = sat_add(sum, r.count);
    return sum;
}

void Buildings::create_from_rules() {
    for (BuildingType i : indices(BUILDING_COUNT)) {
        std::string prefix = kBuildingKeyPrefixes[static_cast<std::size_t>(i)];
        auto& r = rows_[static_cast<std::size_t>(i)];
        r.count = (i == HOUSES || i == WORKSHOPS) ? 1 : 0;
        r.wood = cost_bits(building_value(prefix + "wood"));
        r.stone = cost_bits(building_value(prefix + "stone"));
        r.masons = cost_bits(building_value(prefix + "masons"));
    }
    // The castle's file values are multipliers of the next level.
    auto& c = rows_[CASTLE];
    // The count was just set to 0, so the level is 1 and the file's values stand as they are. They
    // price the first castle only: the first set_count replaces them with the fixed costs.
    Quantity level = sat_add(c.count, 1);
    c.wood = clamp_i32(sat_mul(level, c.wood));
    c.stone = clamp_i32(sat_mul(level, c.stone));
    c.masons = clamp_i32(sat_mul(level, c.masons));
}

void Buildings::set_costs(BuildingType i, std::int32_t wood, std::int32_t stone, std::int32_t masons) {
    // Written as given, with no scaling by level; for the castle they last until the next
    // set_count.
    auto& r = rows_[static_cast<std::size_t>(i)];
    r.wood = wood;
    r.stone = stone;
    r.masons = masons;
}

// --- army

void Army::set(UnitType i, const unit_row& row) {
    // A caller may change a copied row and hand it back: power and costs in it are not stored, so
    // set_costs is the way to change those.
    auto& r = rows_[static_cast<std::size_t>(i)];
    r.count = row.count;
    r.busy = row.busy;
}

Quantity Army::food_need() const {
    Quantity sum = 0;
    for (UnitType i : indices(KNIGHTS, SHADOWS))
        sum = sat_add(sum, sat_mul(rows_[i].count, rows_[i].people));
    return sum;
}

Quantity Army::wages() const {
    Quantity sum = 0;
    for (UnitType i : indices(KNIGHTS, SHADOWS))
        sum = sat_add(sum, sat_mul(rows_[i].count, rows_[i].mercenary));
    return sum;
}

Quantity Army::land_strength() const {
    // Busy units count as well; the sum is not reduced by them.
    return sat_add(sat_mul(rows_[KNIGHTS].count, rows_[KNIGHTS].power),
                   sat_mul(rows_[HEAVY_CAVALRY].count, rows_[HEAVY_CAVALRY].power));
}

Quantity Army::fleet_strength() const {
    return sat_mul(rows_[SHIPS].count, rows_[SHIPS].power);
}

void Army::create_from_rules() {
    for (UnitType i : indices(UNIT_COUNT)) {
        std::string prefix = kUnitKeyPrefixes[static_cast<std::size_t>(i)];
        auto& r = rows_[static_cast<std::size_t>(i)];
        r.count = 0;
        r.busy = 0;
        r.power = cost_bits(unit_value(prefix + "power"));
        r.people = cost_bits(unit_value(prefix + "people"));
        r.weapons = cost_bits(unit_value(prefix + "weapons"));
        r.gold = cost_bits(unit_value(prefix + "gold"));
        r.wood = cost_bits(unit_value(prefix + "wood"));
        r.mercenary = cost_bits(unit_value(prefix + "mercenary"));
        r.castle = cost_bits(unit_value(prefix + "castle"));
    }
}

void Army::set_costs(UnitType i, const unit_row& costs) {
    auto& r = rows_[static_cast<std::size_t>(i)];
    // The assignment below overwrites the entire row, so the number of units and how many are busy
    // are kept aside and put back.
    Quantity count = r.count, busy = r.busy;
    r = costs;
    r.count = count;
    r.busy = busy;
}

// --- dragons

int Dragons::highest_stage() const {
    // Returns -1 without dragons, which the killing functions rely on.
    for (int s = kDragonStages - 1; s >= 0; --s)
        if (n_[static_cast<std::size_t>(s)] > 0) return s;
    return -1;
}

int Dragons::lowest_stage() const {
    for (int s = 0; s < kDragonStages; ++s)
        if (n_[static_cast<std::size_t>(s)] > 0) return s;
    return -1;
}

void Dragons::reset() {
    n_.fill(0);
    n_[0] = 1;
}

// --- islands

void Islands::reset() {
    rows_[0] = {1, 128, f32(1.8), f32(1.32)};  // Jania
    rows_[1] = {1, 64, f32(1.6), f32(1.16)};   // Elisea
    rows_[2] = {1, 32, f32(1.1), f32(1.08)};   // Jonín
    rows_[3] = {1, 16, f32(1.8), f32(1.04)};   // Luk'lur
}

// --- scalars

void Morale::set(std::int32_t v) {
    v_ = std::clamp<std::int32_t>(v, -1024, 1024);
}

void Morale::add(std::int32_t v) {
    // Summed in 64 bits, so even an extreme v cannot overflow before the clamp; 1000 + 128 ends at
    // 1024.
    v_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v_} + v, -1024, 1024));
}

void Morale::subtract(std::int32_t v) {
    v_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v_} - v, -1024, 1024));
}

double Morale::factor() const {
    // With morale held between -1024 and 1024 the factor lies between 0.75 and 1.25.
    return static_cast<double>(v_) / 4096.0 + 1.0;
}

int Budget::set(Quantity v) {
    // A negative amount still changes the budget, to 0; the -1 only tells that it was cut.
    if (v < 0) {
        v_ = 0;
        return -1;
    }
    v_ = v;
    return 0;
}

void Name::set(std::string_view s) {
    s_ = std::string(s.substr(0, std::min(s.size(), kNameMax)));
}

void reset_realm() {
    Realm& r = g_realm;
    r.dragons.reset();
    r.goods.reset();
    r.buildings.create_from_rules();
    r.people.reset();
    r.army.create_from_rules();
    r.morale.set(0);
    r.spell_flags.fill(false);
    r.islands.reset();
    r.turn = 1;
    r.peace = true;
    r.enemy_speed = 0;
    r.fishing_blocked = false;
    r.dragon_matured = false;
    r.dragon_growth_enabled = false;
    // The budgets stay at 0 until refill_budgets is called, so until then nothing that costs
    // masons' work or training places can be had.
    r.masons_budget.set(0);
    r.castle_budget.set(0);
    r.shipyard_budget.set(0);
}

void refill_budgets() {
    Realm& r = g_realm;
    // Spells hold until the next refill, since their flags are cleared together with the new
    // budgets.
    r.spell_flags.fill(false);
    r.masons_budget.set(r.people.get(MASONS));
    r.castle_budget.set(sat_mul(4, r.buildings.count(CASTLE)));
    // A ship needs a port and 32 shipwrights, whichever is scarcer: 5 ports and 70 shipwrights
    // give 2.
    r.shipyard_budget.set(std::min(r.buildings.count(PORTS), r.people.get(SHIPWRIGHTS) / 32));
}

// --- dragon food

std::int32_t dragon_food(int stage) {
    if (stage < 0 || stage >= kDragonStages) return 0;
    return trunc_i32(dragon_factor(stage));
}

Quantity dragon_food_need() {
    Quantity acc = 0;
    // The running sum is cut to a whole number after each stage, not per dragon: three dragons of
    // stage 2 alone need 67 (67.88 cut), while 3 * dragon_food(2) would be 66.
    for (int s = 0; s < kDragonStages; ++s)
        acc = trunc_i64(dragon_factor(s) * static_cast<double>(g_realm.dragons.get(s)) +
                        static_cast<double>(acc));
    return acc;
}

// --- killing dragons

std::int32_t mage_protection(std::int32_t p) {
    // Chances of 1 or less pass unchanged, so protection never turns a chance of 1 into 0.
    if (p < 2) return p;
    Quantity mages = g_realm.people.get(MAGES);
    Quantity population = g_realm.people.population();
    double dp = static_cast<double>(p);
    // With p = 50, 10 mages among 100 people take off 4 * 10 / 100 of it and leave 30. From one
    // mage in eight on, the reduction stays at half, leaving 25; an empty population also takes
    // that path, which avoids dividing by 0.
    if (sat_mul(8, mages) < population)  // population is then positive
        return trunc_i32(dp - (4.0 * static_cast<double>(mages) / static_cast<double>(population)) * dp);
    return trunc_i32(dp - dp * f32(0.5));
}

int kill_random_dragon(std::int32_t p) {
    // Rolled before looking for dragons, so one draw is used even when there are none.
    if (!roll(mage_protection(p))) return -1;
    Dragons& d = g_realm.dragons;
    // Without this the loop below would never end in a realm with no dragons.
    if (d.highest_stage() < 0) return -1;
    for (;;) {
        // Draws again until it hits a stage that has dragons, so each such stage is equally
        // likely, however many it holds: one dragon at stage 1 is as exposed as thirty at stage 0
        // together.
        int s = static_cast<int>(rng_mod(kDragonStages));
        if (d.get(s) > 0) {
            d.set(s, d.get(s) - 1);
            return s;
        }
    }
}

int kill_youngest_dragon(std::int32_t p) {
    if (!roll(mage_protection(p))) return -1;
    Dragons& d = g_realm.dragons;
    int s = d.lowest_stage();
    if (s >= 0) d.set(s, d.get(s) - 1);
    return s;
}

int kill_eldest_dragon(std::int32_t p) {
    if (!roll(mage_protection(p))) return -1;
    Dragons& d = g_realm.dragons;
    int s = d.highest_stage();
    // Stays -1 when no dragon is left, so callers test the result against 0 and not the roll.
    if (s >= 0) d.set(s, d.get(s) - 1);
    return s;
}

std::array<std::int32_t, kDragonStages> cull_dragons(std::int32_t p) {
    std::array<std::int32_t, kDragonStages> losses{};
    // Worked out once, as protection depends on the people and not on the dragons; after that
    // every dragon gets a roll of its own.
    std::int32_t chance = mage_protection(p);
    Dragons& d = g_realm.dragons;
    for (int s = 0; s < kDragonStages; ++s) {
        std::int32_t n = d.get(s);
        for (std::int32_t k = 0; k < n; ++k)
            if (roll(chance)) ++losses[static_cast<std::size_t>(s)];
        d.set(s, n - losses[static_cast<std::size_t>(s)]);
    }
    return losses;
}

// --- defence factors

double tower_factor() {
    const Army& army = g_realm.army;
    double k = static_cast<double>(army.get(KNIGHTS).count);
    double h = static_cast<double>(army.get(HEAVY_CAVALRY).count);
    double kp = army.get(KNIGHTS).power;
    double hp = army.get(HEAVY_CAVALRY).power;
    double t = static_cast<double>(g_realm.buildings.count(TOWERS));
    // Towers raise knights by a factor from 1 to 5 and heavy cavalry by 1 to 2. With 30 knights,
    // 10 towers and no cavalry, a is 40 / 40 + 1 = 2.
    double a = (k + t == 0.0) ? 1.0 : 4.0 * t / (k + t) + 1.0;
    double b = (h + t == 0.0) ? 1.0 : t / (h + t) + 1.0;
    double base = k * kp + h * hp;
    // With nobody to defend there is nothing to weigh, and the division below would be 0 / 0.
    // Otherwise the result is the mean of both factors, weighted by each unit's strength.
    if (base == 0.0) return 1.0;
    return (k * a * kp + h * b * hp) / base;
}

double lighthouse_factor() {
    double l = static_cast<double>(g_realm.buildings.count(LIGHTHOUSES));
    double s = static_cast<double>(g_realm.army.get(SHIPS).count);
    if (l + s == 0.0) return 1.0;
    // Between 1 and 2: 10 lighthouses beside 30 ships give 1.25.
    return l / (l + s) + 1.0;
}

}  // namespace kesh
