// SPDX-License-Identifier: GPL-3.0-or-later
// Army battles: no roll decides them, the stronger side wins; both lose by the other's strength, the
// fallen may rise as shadows, and the loser's morale sinks.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/random.h"
#include "conflict/contest.h"
#include "conflict/enemy.h"
#include "conflict/resolutions.h"
#include "realm/realm.h"

namespace kesh {

namespace {

constexpr int kHolyBanner = 1;   // spell flag: the realm's army defends stronger
constexpr int kRiderPoints = 8;  // a wolf rider counts as eight goblins
constexpr std::int32_t kDragonCullChance = 8;

struct army_rows {
    unit_row knights, heavy, shadows;
};

struct battle_losses {
    Quantity attacker_heavy = 0, attacker_light = 0, defender_heavy = 0, defender_light = 0;
    Quantity player_units = 0, enemy_units = 0;  // who fought, for the morale rule
};

// Fallen soldiers drawn for one by one in a battle; an army from an edited savegame may lose billions,
// and the rest then rise at the rate the draws would give, without a draw each.
constexpr Quantity kShadowDraws = Quantity{1} << 20;

// Shadows risen from n fallen, one draw each: a shadow rises when rand() % range falls below morale.
Quantity risen(Quantity n, std::int64_t range, std::int32_t morale) {
    const Quantity drawn = std::min(n, kShadowDraws);
    Quantity rise = 0;
    for (Quantity i = 0; i < drawn; ++i)
        if (rng_mod(range) < morale) ++rise;
    if (n > drawn && morale > 0) {
        const double rate = std::min(1.0, static_cast<double>(morale) / static_cast<double>(range));
        rise = sat_add(rise, trunc_i64(to_d(n - drawn) * rate));
    }
    return rise;
}

// Knights and horsemen who fell, knights first: a knight rises as a shadow with chance morale / 8192,
// a horseman with morale / 1024.
void raise_shadows(Quantity knights, Quantity horsemen, unit_row& shadows) {
    const std::int32_t morale = realm().morale.get();
    shadows.count = sat_add(shadows.count, risen(knights, 8192, morale));
    shadows.count = sat_add(shadows.count, risen(horsemen, 1024, morale));
}

// The player attacked with k knights and h horsemen.
void player_attack_losses(const kesh_action& act, Quantity a, Quantity b, const contest_losses& l,
                          army_rows& rows, battle_losses& out) {
    const Quantity k = act.count, h = act.second_count;
    if (k != 0 || h != 0) {
        const double kp = rows.knights.power, hp = rows.heavy.power;
        const double kpw = to_d(k) * kp, hpw = to_d(h) * hp, sum = kpw + hpw;
        const double per_point = quotient(to_d(l.attacker), quotient(to_d(a), sum));
        const Quantity xk = k == 0 ? 0 : trunc_i64(quotient(per_point * quotient(kpw, sum), kp));
        const Quantity xh = h == 0 ? 0 : trunc_i64(quotient(per_point * quotient(hpw, sum), hp));
        const Quantity fallen_k = xk > k ? k : xk, fallen_h = xh > h ? h : xh;
        rows.knights.count = sat_sub(rows.knights.count, fallen_k);
        rows.knights.busy = sat_sub(rows.knights.busy, fallen_k);
        rows.heavy.count = sat_sub(rows.heavy.count, fallen_h);
        rows.heavy.busy = sat_sub(rows.heavy.busy, fallen_h);
        out.attacker_light = fallen_k;
        out.attacker_heavy = fallen_h;
        raise_shadows(fallen_k, fallen_h, rows.shadows);
    }
    out.player_units = sat_add(k, h);

    EnemyRealm& e = enemy_realm();
    const Quantity p = sat_sub(e.army(), e.army_committed());
    if (p == 0) return;
    const double share = e.rider_share();
    out.enemy_units = trunc_i64(to_d(p) * (1.0 - share) + to_d(p) * share / kRiderPoints);
    const double y = units_hit(l.defender, b, p);
    Quantity killed = 0;
    if (y > to_d(p)) {
        killed = p;
        e.set_army(e.army_committed());
    } else {
        killed = trunc_i64(y);
        e.set_army(sat_sub(e.army(), killed));
    }
    out.defender_heavy = trunc_i64(share * to_d(killed));
    out.defender_light = trunc_i64((1.0 - share) * to_d(killed));
}

// The enemy attacked with g goblins and w wolf riders; the realm defended with its free soldiers.
void enemy_attack_losses(const kesh_action& act, Quantity a, Quantity b, const contest_losses& l,
                         army_rows& rows, battle_losses& out) {
    const Quantity ka = sat_sub(rows.knights.count, rows.knights.busy);
    const Quantity ha = sat_sub(rows.heavy.count, rows.heavy.busy);
    if (ka != 0 || ha != 0) {
        const double kp = rows.knights.power, hp = rows.heavy.power;
        const double kpa = to_d(ka) * kp, hpa = to_d(ha) * hp, sum = kpa + hpa;
        // Each kind's share of the strength lost, in points, then in soldiers.
        const double b_per_point = quotient(to_d(b), sum);
        const Quantity xk =
            ka == 0 ? 0
                    : trunc_i64(quotient(quotient(quotient(kpa, sum) * to_d(l.defender), b_per_point), kp));
        const Quantity xh =
            ha == 0 ? 0
                    : trunc_i64(quotient(quotient(quotient(hpa, sum) * to_d(l.defender), b_per_point), hp));
        const Quantity fallen_k = xk > ka ? ka : xk, fallen_h = xh > ha ? ha : xh;
        rows.knights.count = sat_sub(rows.knights.count, fallen_k);
        rows.heavy.count = sat_sub(rows.heavy.count, fallen_h);
        out.defender_light = fallen_k;
        out.defender_heavy = fallen_h;
        raise_shadows(fallen_k, fallen_h, rows.shadows);
    }
    out.player_units = sat_add(ka, ha);

    EnemyRealm& e = enemy_realm();
    if (e.army() == e.army_committed()) return;
    const Quantity g = act.count, w = act.second_count;
    out.enemy_units = sat_add(g, w);
    const Quantity pts = sat_add(g, sat_mul(kRiderPoints, w));
    const double y = units_hit(l.attacker, a, pts);
    const Quantity army = e.army(), committed = e.army_committed();
    if (y > to_d(pts)) {
        e.set_army(sat_sub(army, pts));
        e.set_army_committed(sat_sub(committed, pts));
        out.attacker_light = g;
        out.attacker_heavy = w;
    } else {
        const Quantity x = trunc_i64(y);
        e.set_army(sat_sub(army, x));
        e.set_army_committed(sat_sub(committed, x));
        const double share = e.rider_share();
        out.attacker_light = trunc_i64((1.0 - share) * to_d(x));
        out.attacker_heavy = trunc_i64(share * to_d(x));
    }
}

struct pillage {
    Quantity goods = 0, buildings = 0, people = 0;
    std::array<std::int32_t, kDragonStages> dragons{};
};

// A victorious enemy: dragons, then goods (51 to 100 percent), buildings (9 to 16 percent, a draw per
// row) and people (17 to 32 percent).
pillage pillage_realm() {
    pillage p;
    p.dragons = cull_dragons(kDragonCullChance);

    Goods& goods = realm_goods();
    const Quantity t = goods.total();
    goods.scale_all(1.0 - (to_d(rng_mod(50) + 1) / 100.0 + f32(0.5)));
    p.goods = sat_sub(t, goods.total());

    Buildings& bld = realm_buildings();
    const Quantity s = bld.total();
    for (BuildingType i : indices(BUILDING_COUNT)) {
        building_row row = bld.get(i);
        row.count = trunc_i64(to_d(row.count) * (1.0 - (to_d(rng_mod(8) + 1) / 100.0 + f32(0.08))));
        bld.set(i, row);
    }
    p.buildings = sat_sub(s, bld.total());

    People& people = realm_people();
    const Quantity q = people.population();
    people.scale_all(1.0 - (to_d(rng_mod(16) + 1) / 100.0 + f32(0.16)));
    p.people = sat_sub(q, people.population());
    return p;
}

// 2^(loser's units / winner's units) * 128, the quotient whole and the power in single precision: a win
// over a larger army lifts the morale more, a defeat by a smaller one lowers it more.
std::int32_t morale_swing(Quantity losers, Quantity winners) {
    const float power = std::pow(2.0f, static_cast<float>(losers / winners));
    return trunc_i32(static_cast<double>(power) * 128.0);
}

}  // namespace

Quantity land_defence(Quantity knights, std::int32_t knight_power, Quantity cavalry,
                      std::int32_t cavalry_power) {
    const Realm& r = realm();
    const Quantity sum = sat_add(sat_mul(knights, knight_power), sat_mul(cavalry, cavalry_power));
    double spirit = r.morale.factor();
    if (r.spell_flags[kHolyBanner]) spirit *= f32(1.08);
    return trunc_i64(tower_factor() * spirit * to_d(sum));
}

namespace {

void resolve_one(const kesh_action& act, army_rows& rows, news_records& out) {
    if (act.kind != ARM) return;  // no producer queues anything else here
    Realm& r = realm();
    EnemyRealm& e = enemy_realm();
    const bool enemy_acts = act.side != 0;
    const Quantity shadows_before = rows.shadows.count;

    const Quantity a = act.strength;
    Quantity b = 0;
    if (!enemy_acts) {
        b = sat_sub(e.army(), e.army_committed());
    } else {
        b = land_defence(sat_sub(rows.knights.count, rows.knights.busy), rows.knights.power,
                         sat_sub(rows.heavy.count, rows.heavy.busy), rows.heavy.power);
    }

    battle_losses losses;
    bool won = a != 0;
    if (a != 0 && b != 0) {
        won = a > b;  // a tie is the attacker's defeat
        const contest_losses l = contest_split(a, b, f32(0.16));
        if (!enemy_acts)
            player_attack_losses(act, a, b, l, rows, losses);
        else
            enemy_attack_losses(act, a, b, l, rows, losses);
    }

    pillage p;
    if (won && !enemy_acts) {
        e.set_might(sat_sub(e.might(), trunc_i64(to_d(e.might()) * f32(0.16))));
        p.goods = p.buildings = p.people = -1;
    } else if (won) {
        p = pillage_realm();
    }

    if (losses.player_units > 0 && losses.enemy_units > 0) {
        const bool player_won = won != enemy_acts;
        if (player_won)
            r.morale.add(morale_swing(/*losers=*/losses.enemy_units, /*winners=*/losses.player_units));
        else
            r.morale.subtract(morale_swing(/*losers=*/losses.player_units, /*winners=*/losses.enemy_units));
    }

    news_record rec{kActionKindTable[ARM].report_key, enemy_acts ? 1u : 0u, won, {}};
    rec.values = {losses.attacker_heavy,
                  losses.attacker_light,
                  losses.defender_heavy,
                  losses.defender_light,
                  sat_sub(rows.shadows.count, shadows_before),
                  p.goods,
                  p.buildings,
                  p.people};
    for (std::int32_t d : p.dragons)
        rec.values.push_back(d);
    out.push_back(std::move(rec));
}

}  // namespace

void resolve_army(news_records& out) {
    Realm& r = realm();
    army_rows rows{r.army.get(KNIGHTS), r.army.get(HEAVY_CAVALRY), r.army.get(SHADOWS)};
    auto& queue = action_queue_of(ARMY_QUEUE);
    while (!queue.empty()) {
        r.peace = false;  // any resolved deed ends the peace
        const kesh_action act = queue.front();
        queue.pop_front();
        resolve_one(act, rows, out);
    }
    enemy_realm().set_army_committed(0);
    rows.knights.busy = 0;
    rows.heavy.busy = 0;
    r.army.set(KNIGHTS, rows.knights);
    r.army.set(HEAVY_CAVALRY, rows.heavy);
    r.army.set(SHADOWS, rows.shadows);
}

}  // namespace kesh
