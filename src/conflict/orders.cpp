// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/orders.h"

#include <algorithm>
#include <array>

#include "common/random.h"
#include "realm/mages.h"

namespace kesh {

namespace {

// The attack being assembled is kept apart from the unit rows: adding to it marks nobody busy, so
// free_for_attack subtracts it from the free units until send_attack raises busy in both rows.
pending_army g_pending;
cast_report g_last_cast;

// These numbers index both realm().spell_flags and the rows of kSpellUnits. The static_assert
// below checks only the number of rows, so a changed order would go unnoticed.
constexpr int kFog = 0;
constexpr int kHolyBanner = 1;
constexpr int kGoodWind = 2;

// What a spell's cost counts: one unit row, or two.
struct spell_units {
    UnitType first;
    int second;  // -1: none
};
constexpr auto kSpellUnits = std::to_array<spell_units>({
    {THIEVES, -1},             // 0 fog
    {KNIGHTS, HEAVY_CAVALRY},  // 1 holy banner
    {SHIPS, -1},               // 2 good wind
    {SHADOWS, -1},             // 3 candlelight
});
static_assert(kSpellUnits.size() == kSpells);

bool is_conquest(action_kind k) {
    // Relies on the four conquests having consecutive values; orderable also uses the distance
    // from SHI_JAN as the island's index.
    return k >= SHI_JAN && k <= SHI_LUK;
}

bool is_land_unit(UnitType u) {
    return u == KNIGHTS || u == HEAVY_CAVALRY;
}

Quantity& pending_of(UnitType u) {
    // Every type but KNIGHTS lands on heavy cavalry, so callers must rule out other units with
    // is_land_unit first.
    return u == KNIGHTS ? g_pending.knights : g_pending.heavy_cavalry;
}

// Queues a record of the player for n units of the kind's row, which the caller has marked busy.
void queue_order(action_kind k, int unit, Quantity n) {
    const int spell = unit == THIEVES ? kFog : kGoodWind;
    kesh_action a;
    a.side = 0;
    a.kind = k;
    a.count = n;
    // The spell counts as it stands when the order is given; casting it later does not strengthen
    // records already queued. Single-precision 1.16 lies just below 1.16, so 100 thieves under fog
    // get strength 115.
    a.strength = realm().spell_flags[spell] ? trunc_i64(static_cast<double>(n) * f32(1.16)) : n;
    enqueue_action(a, action_info(k)->queue);
}

// The kind can be ordered at all: a thieves' or ships' errand, and no island the realm holds already.
bool orderable(action_kind k) {
    if (order_unit(k) < 0) return false;
    // State 0 is an island the realm holds. The conquest test comes first so that other kinds
    // never compute an island index.
    return !is_conquest(k) || realm_islands().get(static_cast<int>(k - SHI_JAN)).state != 0;
}

}  // namespace

int order_unit(action_kind k) {
    switch (k) {
        case SPY_ARM:
        case SPY_RES:
        case THI_RES:
        case THI_ARM:
            return THIEVES;
        case SHI_DAM:
        case SHI_JAN:
        case SHI_ELS:
        case SHI_JON:
        case SHI_LUK:
            return SHIPS;
        default:
            return -1;
    }
}

Quantity free_units(UnitType u) {
    if (u < 0 || u >= UNIT_COUNT) return 0;
    const unit_row row = realm_army().get(u);
    return sat_sub(row.count, row.busy);
}

Shortfall send_shortfall(action_kind k, Quantity n) {
    if (order_unit(k) < 0 || n < 1) return Shortfall{Lack::NOT_OFFERED};
    // Kinds without a unit row have already returned, so a refusal by orderable can only mean a
    // held island here.
    if (!orderable(k)) return Shortfall{Lack::ISLAND_HELD};
    const UnitType u{order_unit(k)};
    const Quantity free = free_units(u);
    if (free < n) return Shortfall{u == THIEVES ? Lack::FREE_THIEVES : Lack::FREE_SHIPS, n, free};
    return Shortfall{};
}

bool can_send_units(action_kind k, Quantity n) {
    return send_shortfall(k, n).lack == Lack::NOTHING;
}

int send_units(action_kind k, Quantity n) {
    if (!can_send_units(k, n)) return -1;
    const UnitType unit{order_unit(k)};
    unit_row row = realm_army().get(unit);
    row.busy += n;  // n is at most count - busy
    realm_army().set(unit, row);
    queue_order(k, unit, n);
    return 0;
}

bool can_send_all_units(action_kind k) {
    // One free unit is enough, and asking for one also covers the tests of kind and island.
    return can_send_units(k, 1);
}

int send_all_units(action_kind k) {
    if (!can_send_all_units(k)) return -1;
    const UnitType unit{order_unit(k)};
    // Must be read before busy is raised to count, after which no unit would be free and the
    // record would be empty.
    const Quantity n = free_units(unit);
    unit_row row = realm_army().get(unit);
    row.busy = row.count;
    realm_army().set(unit, row);
    queue_order(k, unit, n);
    return 0;
}

Quantity spell_cost(int s) {
    if (s < 0 || s >= kSpells) return 0;
    const spell_units su = kSpellUnits[static_cast<std::size_t>(s)];
    Quantity units = realm_army().get(su.first).count;
    if (su.second >= 0) units = sat_add(units, realm_army().get(UnitType{su.second}).count);
    // 0.08 in single precision lies just below 0.08: 100 thieves cost 7.
    return std::max<Quantity>(1, trunc_i64(f32(0.08) * static_cast<double>(units)));
}

Shortfall cast_shortfall(int s) {
    if (s < 0 || s >= kSpells) return Shortfall{Lack::NOT_OFFERED};
    // cast_spell sets the flag only when the roll succeeds, so a spell that failed can be tried
    // again for a new payment.
    if (realm().spell_flags[static_cast<std::size_t>(s)]) return Shortfall{Lack::CAST_ALREADY};
    const Quantity cost = spell_cost(s), magic = realm_goods().get(MAGIC);
    if (magic < cost) return Shortfall{Lack::MAGIC, cost, magic};
    return Shortfall{};
}

bool can_cast(int s) {
    return cast_shortfall(s).lack == Lack::NOTHING;
}

const cast_report& last_cast() {
    return g_last_cast;
}

int cast_spell(int s) {
    if (!can_cast(s)) return -1;
    const Quantity cost = spell_cost(s);
    // The magic is paid before the roll, so failure costs as much as success. A refused payment
    // leaves the flag and the last report as they were.
    if (realm_goods().take(MAGIC, cost) != 0) return -1;
    const bool took = mages_roll();
    if (took) realm().spell_flags[static_cast<std::size_t>(s)] = true;
    g_last_cast = cast_report{s, took, cost};
    return 0;
}

const pending_army& pending_attack() {
    return g_pending;
}

void clear_pending_attack() {
    g_pending = pending_army{};
    g_last_cast = cast_report{};
}

Quantity free_for_attack(UnitType u) {
    if (!is_land_unit(u)) return 0;
    // With 100 knights, 20 of them busy and 30 pending, 50 can still be added.
    return sat_sub(free_units(u), pending_of(u));
}

Shortfall pending_shortfall(UnitType u, Quantity n) {
    if (!is_land_unit(u) || n < 1) return Shortfall{Lack::NOT_OFFERED};
    const Quantity free = free_for_attack(u);
    if (free < n) return Shortfall{u == KNIGHTS ? Lack::FREE_KNIGHTS : Lack::FREE_CAVALRY, n, free};
    return Shortfall{};
}

bool can_add_pending(UnitType u, Quantity n) {
    return pending_shortfall(u, n).lack == Lack::NOTHING;
}

int add_pending(UnitType u, Quantity n) {
    if (!can_add_pending(u, n)) return -1;
    pending_of(u) += n;
    return 0;
}

int add_all_pending(UnitType u) {
    if (!is_land_unit(u)) return -1;
    // Afterwards the pending units equal the free ones, whatever they were before.
    pending_of(u) = std::max<Quantity>(0, free_units(u));
    return 0;
}

Quantity pending_attack_strength() {
    const Army& army = realm_army();
    return sat_add(sat_mul(g_pending.knights, army.get(KNIGHTS).power),
                   sat_mul(g_pending.heavy_cavalry, army.get(HEAVY_CAVALRY).power));
}

bool can_send_attack() {
    // Compares with free_units because free_for_attack would subtract the pending units a second
    // time. The test is repeated at sending since pending units are not reserved in their rows.
    return g_pending.knights <= free_units(KNIGHTS) && g_pending.heavy_cavalry <= free_units(HEAVY_CAVALRY);
}

int send_attack() {
    if (!can_send_attack()) return -1;
    double strength = static_cast<double>(pending_attack_strength());
    if (realm().spell_flags[kHolyBanner]) strength *= f32(1.08);

    kesh_action a;
    a.side = 0;
    a.kind = ARM;
    a.count = g_pending.knights;
    a.second_count = g_pending.heavy_cavalry;
    // Truncated only once, after banner and morale: 1000 points under the banner with a morale
    // factor of 0.5 give 540. The record keeps this value whatever changes later.
    a.strength = trunc_i64(realm().morale.factor() * strength);

    for (UnitType u : {KNIGHTS, HEAVY_CAVALRY}) {
        unit_row row = realm_army().get(u);
        row.busy += pending_of(u);  // at most count - busy
        realm_army().set(u, row);
    }
    // Comes after the loop, which still reads the pending numbers; the record already has its own
    // copy. This also wipes the last cast's report.
    clear_pending_attack();
    enqueue_action(a, ARMY_QUEUE);
    return 0;
}

}  // namespace kesh
