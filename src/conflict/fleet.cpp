// SPDX-License-Identifier: GPL-3.0-or-later
// Ships fight ships: naval battles, the four islands, and the enemy's raids on the coast and the
// fishing waters. An island strengthens the whole fleet of the side that holds it.
#include <array>

#include "common/random.h"
#include "conflict/contest.h"
#include "conflict/enemy.h"
#include "conflict/resolutions.h"
#include "realm/realm.h"

namespace kesh {

namespace {

// The enemy's ships, for the losses of a contest.
const enemy_group kEnemyShips = {
    [] { return enemy_fleet().ships(); },
    [] { return enemy_fleet().ships_committed(); },
    [](Quantity v) { enemy_fleet().set_ships(v); },
    [](Quantity v) { enemy_fleet().set_ships_committed(v); },
};

constexpr int kGoodWind = 2;  // spell flag: the realm's ships defend stronger

enum island_state : std::int32_t { HELD_BY_REALM = 0, FREE = 1, HELD_BY_ENEMY = 2 };

bool is_conquest(std::uint32_t kind) {
    return kind >= SHI_JAN && kind <= SHI_LUK;
}

std::int64_t fleet_chance(std::uint32_t kind, double a, double b) {
    const double balance = quotient(a - b, a + b);
    switch (kind) {
        case SHI_DAM:
            return trunc_i64(400.0 * balance + 50.0);
        case SHI_DES:
            return trunc_i64(50.0 * balance + 50.0);
        case DOPEFISH_LIVES:
            return trunc_i64(100.0 * balance);
        default:  // the conquests
            return trunc_i64(150.0 * balance + 50.0);
    }
}

double fleet_loss_rate(std::uint32_t kind) {
    switch (kind) {
        case SHI_DAM:
            return f32(0.5);
        case SHI_DES:
            return f32(0.16);
        case DOPEFISH_LIVES:
            return f32(0.04);
        default:
            return f32(0.32);
    }
}

struct fleet_bonus {
    double realm = 1.0, enemy = 1.0;
};

// SHI_DES on success: a dragon, the goods, the fishermen, and the workshops the fishermen kept.
std::array<Quantity, 3> raid_coast(Quantity a, Quantity b, std::int64_t c) {
    const double ad = to_d(a), bd = to_d(b);
    const bool dragon_died = kill_youngest_dragon(trunc_i32(quotient(100.0 * ad, 32.0 * bd + 2.0 * ad))) >= 0;

    Goods& goods = realm_goods();
    const Quantity t = goods.total();
    // A whole-number percentage divided in whole numbers: only a raid of 100 or more takes goods.
    goods.scale_all(1.0 - to_d(c / 100));
    const Quantity goods_lost = sat_sub(t, goods.total());

    People& people = realm_people();
    const Quantity fishermen = people.get(FISHERMEN);
    if (c < 100)
        people.take(FISHERMEN, trunc_i64(to_d(fishermen) * to_d(c) / 100.0));
    else
        people.set(FISHERMEN, 0);
    const Quantity killed = sat_sub(fishermen, people.get(FISHERMEN));

    Buildings& bld = realm_buildings();
    building_row workshops = bld.get(WORKSHOPS);
    workshops.count = workshops.count > killed ? sat_sub(workshops.count, killed) : 0;
    bld.set(WORKSHOPS, workshops);
    return {goods_lost, killed, dragon_died ? 1 : 0};
}

void resolve_one(const kesh_action& act, const fleet_bonus& bonus, unit_row& ships, news_records& out) {
    const action_kind_info* info = action_info(act.kind);
    if (!info || info->queue != FLEET_QUEUE) return;  // no producer queues it here
    Realm& r = realm();
    EnemyFleet& f = enemy_fleet();
    const bool enemy_acts = act.side != 0;
    const std::uint32_t kind = act.kind;
    const double s = to_d(act.strength);

    Quantity a = 0, b = 0;
    if (!enemy_acts) {
        a = trunc_i64(s * lighthouse_factor() * bonus.realm);
        b = trunc_i64(to_d(sat_sub(f.ships(), f.ships_committed())) * f.ship_strength() * bonus.enemy);
    } else {
        a = trunc_i64(s * bonus.enemy);
        double defence = to_d(sat_mul(sat_sub(ships.count, ships.busy), ships.power));
        if (r.spell_flags[kGoodWind]) defence *= f32(1.16);
        b = trunc_i64(defence * lighthouse_factor() * bonus.realm);
    }

    bool success = a != 0;
    group_losses losses;
    // With no contest the chance is that of an undefended target; a raid uses it for its damage.
    std::int64_t c = fleet_chance(kind, to_d(a), 0.0);
    const bool conquest = is_conquest(kind);
    island_row island{};
    if (conquest) island = r.islands.get(static_cast<int>(kind - SHI_JAN));
    if (a != 0 && (b != 0 || conquest)) {
        bool free_island = false;
        if (conquest) {
            free_island = island.state == FREE;
            // The holder's fleet fights beside the garrison.
            const double guard = free_island ? island.strength : to_d(sat_add(b, island.strength));
            b = trunc_i64(guard * island.first_factor);
        }
        c = fleet_chance(kind, to_d(a), to_d(b));
        contest_losses l = contest_split(a, b, fleet_loss_rate(kind));
        if (free_island) {
            l.defender = 0;
            l.attacker = l.total;
        }
        losses = apply_group_losses(act, enemy_acts, a, b, l, ships, kEnemyShips);
        success = chance_roll(c);
    }

    news_record rec{info->report_key, enemy_acts ? 1u : 0u, success, {losses.attacker, losses.defender}};
    auto& v = rec.values;
    switch (kind) {
        case SHI_DAM: {
            Quantity x = 0;
            if (success && !enemy_acts) {
                x = sat_sub(f.ships(), f.ships_committed()) / 2;
                f.set_ships(sat_sub(f.ships(), x));
            } else if (success) {
                x = sat_sub(ships.count, ships.busy) / 2;
                ships.count = sat_sub(ships.count, x);
            }
            v.push_back(x);
            break;
        }
        case SHI_DES: {
            const auto raid = success ? raid_coast(a, b, c) : std::array<Quantity, 3>{};
            v.insert(v.end(), raid.begin(), raid.end());
            break;
        }
        case DOPEFISH_LIVES:
            if (success) r.fishing_blocked = true;
            v.push_back(r.fishing_blocked ? 1 : 0);
            break;
        default:  // the conquests
            if (success) {
                island.state = enemy_acts ? HELD_BY_ENEMY : HELD_BY_REALM;
                r.islands.set(static_cast<int>(kind - SHI_JAN), island);
            }
            v.push_back(success ? 1 : 0);
            break;
    }
    out.push_back(std::move(rec));
}

}  // namespace

void resolve_fleet(news_records& out) {
    Realm& r = realm();
    // The islands' bonuses as they stand before the first deed, for the whole turn.
    fleet_bonus bonus;
    for (int i = 0; i < kIslands; ++i) {
        const island_row island = r.islands.get(i);
        if (island.state == HELD_BY_REALM) bonus.realm *= island.second_factor;
        if (island.state == HELD_BY_ENEMY) bonus.enemy *= island.second_factor;
    }
    unit_row ships = r.army.get(SHIPS);
    auto& queue = action_queue_of(FLEET_QUEUE);
    while (!queue.empty()) {
        r.peace = false;  // any resolved deed ends the peace
        const kesh_action act = queue.front();
        queue.pop_front();
        resolve_one(act, bonus, ships, out);
    }
    enemy_fleet().set_ships_committed(0);
    ships.busy = 0;
    r.army.set(SHIPS, ships);
}

}  // namespace kesh
