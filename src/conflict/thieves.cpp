// SPDX-License-Identifier: GPL-3.0-or-later
// Thieves and spies: thieves fight thieves, both sides may lose some, and a roll decides the deed.
#include <array>

#include "common/random.h"
#include "conflict/contest.h"
#include "conflict/enemy.h"
#include "conflict/resolutions.h"
#include "realm/realm.h"

namespace kesh {

namespace {

// The enemy's thieves, for the losses of a contest.
const enemy_group kEnemyThieves = {
    [] { return enemy_realm().thieves(); },
    [] { return enemy_realm().thieves_committed(); },
    [](Quantity v) { enemy_realm().set_thieves(v); },
    [](Quantity v) { enemy_realm().set_thieves_committed(v); },
};

// Both constants index tables: this one is the slot read from r.spell_flags, which refill_budgets
// clears.
constexpr int kThickFog = 0;      // spell flag: the realm's thieves defend stronger
constexpr int kStolenGoods = 18;  // slot 18 is never stolen

// Works only while the spying kinds are numbered lowest, with SPY_RES the last of them; a new kind
// placed below it would count as spying here and in thief_loss_rate.
bool is_spying(std::uint32_t kind) {
    return kind <= SPY_RES;
}

// The kind's chance of success in whole percent; the contest's A and B are both non-zero.
std::int64_t thief_chance(std::uint32_t kind, double a, double b) {
    // With a = 100 and b = 50, THI_RES gives 10000 / 150 = 66, THI_DES 10000 / 500 = 20 and
    // THI_DRA 10000 / 900 = 11. Where a is also in the divisor the result cannot pass 100; in the
    // other kinds it can, as with spying at a = 300 and b = 50, which gives 300.
    switch (kind) {
        case THI_RES:
            return trunc_i64(quotient(100.0 * a, 3.0 * b));
        case THI_ARM:
            return trunc_i64(quotient(100.0 * a, 8.0 * b));
        case THI_DES:
            return trunc_i64(quotient(100.0 * a, 8.0 * b + a));
        case THI_DRA:
            return trunc_i64(quotient(100.0 * a, 16.0 * b + a));
        default:  // the four kinds of spying
            return trunc_i64(quotient(100.0 * a, 2.0 * b));
    }
}

double thief_loss_rate(std::uint32_t kind) {
    if (is_spying(kind)) return f32(0.08);
    if (kind == THI_DRA) return f32(0.32);
    return f32(0.16);
}

// THI_RES: the goods stolen, slots 0 to 17; below eight times the defence only a share of each stock.
Quantity steal_goods(bool enemy_acts, double a, double b) {
    EnemyRealm& e = enemy_realm();
    Goods& goods = realm_goods();
    // At a = 8b the share reaches 1, so the two cases meet without a jump. With a = 40 and b = 10
    // the share is 40 / 80, and a stock of 30 yields 15. When b is 0 and a positive this is false,
    // which keeps the division below from being reached.
    const bool partial = a < 8.0 * b;
    Quantity total = 0;
    for (Good k : indices<Good>(kStolenGoods)) {
        Quantity s = enemy_acts ? goods.get(k) : e.stock(k);
        if (partial) s = trunc_i64(a / (8.0 * b) * to_d(s));
        if (enemy_acts) {
            // take refuses when the stock is smaller than s and then leaves it alone; such a good
            // adds neither to the enemy's wealth nor to the total.
            if (goods.take(k, s) != 0) continue;
            e.set_wealth(sat_add(e.wealth(), s));
        } else {
            goods.add_capped(k, s);
        }
        total = sat_add(total, s);
    }
    // Taken off once after the loop, so every e.stock(k) above is read while the wealth is still
    // untouched.
    if (!enemy_acts) e.set_wealth(sat_sub(e.wealth(), total));
    return total;
}

// THI_ARM: soldiers murdered; the report's two values.
std::array<Quantity, 2> murder_soldiers(bool enemy_acts, double a, double b) {
    const bool partial = a < 16.0 * b;
    if (!enemy_acts) {
        EnemyRealm& e = enemy_realm();
        const Quantity old = e.army();
        // Only soldiers who are not committed can be murdered. With 1000 soldiers, 200 of them
        // committed, a = 80 and b = 10, half of the 800 die and 600 remain; from a = 16b on only
        // the committed 200 are left.
        const Quantity p = sat_sub(old, e.army_committed());
        if (partial)
            e.set_army(sat_sub(old, trunc_i64(to_d(p) * a / (16.0 * b))));
        else
            e.set_army(e.army_committed());
        const Quantity k = sat_sub(old, e.army());
        const double share = e.rider_share();
        // The enemy's army is one number, so the split by rider share exists only in the report:
        // 400 killed at a share of 0.25 are reported as 12 and 300.
        return {trunc_i64(share / 8.0 * to_d(k)), trunc_i64((1.0 - share) * to_d(k))};
    }
    Army& army = realm_army();
    std::array<Quantity, 2> killed{};  // heavy cavalry, then knights
    for (UnitType u : {HEAVY_CAVALRY, KNIGHTS}) {
        // A copy of the row; nothing changes in the army until set, which stores count and busy
        // only. With 100 standing, 20 busy, a = 40 and b = 10, a quarter of the 80 free ones die
        // and 80 remain.
        unit_row row = army.get(u);
        const Quantity before = row.count;
        if (partial)
            row.count = trunc_i64(to_d(row.count) - to_d(sat_sub(row.count, row.busy)) * a / (16.0 * b));
        else
            row.count = row.busy;
        army.set(u, row);
        killed[u == HEAVY_CAVALRY ? 0 : 1] = sat_sub(before, row.count);
    }
    return killed;
}

// THI_DES: houses and workshops burnt; with no defence half of each.
std::array<Quantity, 2> burn_buildings(Quantity a, double b) {
    Buildings& bld = realm_buildings();
    std::array<Quantity, 2> burnt{};
    // The divisor is at least 2a, so no more than half burns, rounded up: 10 houses lose 5 when b
    // is 0, and 1 when a and b are both 3 (30 / 54, with the remaining 9.44 cut to 9).
    for (BuildingType i : {HOUSES, WORKSHOPS}) {
        building_row row = bld.get(i);
        const Quantity before = row.count;
        // The product count * A in whole numbers, the rest in double.
        row.count = trunc_i64(to_d(before) - quotient(to_d(sat_mul(before, a)), 16.0 * b + 2.0 * to_d(a)));
        bld.set(i, row);
        // The building type is itself the index, so HOUSES and WORKSHOPS must stay 0 and 1 to fit
        // the two slots.
        burnt[static_cast<std::size_t>(i)] = sat_sub(before, row.count);
    }
    return burnt;
}

// th is the caller's working copy of the realm's thieves, shared by the whole queue: what one
// contest changes in it counts for the next deed.
void resolve_one(const kesh_action& act, unit_row& th, news_records& out) {
    const action_kind_info* info = action_info(act.kind);
    if (!info || info->queue != THIEF_QUEUE) return;  // no producer queues it here
    const Realm& r = realm();
    const EnemyRealm& e = enemy_realm();
    const bool enemy_acts = act.side != 0;
    const std::uint32_t kind = act.kind;

    const Quantity a = act.strength;
    Quantity b = 0;
    if (!enemy_acts) {
        b = sat_sub(e.thieves(), e.thieves_committed());
    } else {
        // Only thieves at home defend: 30 with 10 busy and a power of 2 make 40, and the spell
        // raises that to 46.
        b = sat_mul(sat_sub(th.count, th.busy), th.power);
        if (r.spell_flags[kThickFog]) b = trunc_i64(to_d(b) * f32(1.16));
    }

    // Without attackers the deed fails; against no defence it succeeds with no roll and no losses.
    bool success = a != 0;
    group_losses losses;
    if (a != 0 && b != 0) {
        const std::int64_t c = thief_chance(kind, to_d(a), to_d(b));
        contest_losses l = contest_split(a, b, thief_loss_rate(kind));
        // Spies are the only ones to pay for spying: the whole loss goes to the attacker.
        if (is_spying(kind)) {
            l.defender = 0;
            l.attacker = l.total;
        }
        // Losses fall whether or not the deed succeeds, and a and b keep their values from before
        // them for the chance and the spoils.
        losses = apply_group_losses(act, enemy_acts, a, b, l, th, kEnemyThieves);
        success = chance_roll(c);
    }

    // The values open with the two losses, and the switch appends the kind's own. A failed deed
    // appends zeros, so the number of values depends on the kind alone.
    news_record rec{info->report_key, enemy_acts ? 1u : 0u, success, {losses.attacker, losses.defender}};
    auto& v = rec.values;
    const double ad = to_d(a), bd = to_d(b);
    switch (kind) {
        case SPY_DRA:
        case SPY_PEO:
            v.push_back(success ? 1 : 0);
            break;
        case SPY_ARM: {
            const double x = enemy_acts ? 1.0 : to_d(e.army());
            const double share = e.rider_share();
            v.push_back(success ? trunc_i64(share * x) : 0);
            v.push_back(success ? trunc_i64((1.0 - share) * x) : 0);
            break;
        }
        case SPY_RES:
            v.push_back(success ? e.wealth() : 0);
            break;
        case THI_RES:
            v.push_back(success ? steal_goods(enemy_acts, ad, bd) : 0);
            break;
        case THI_ARM: {
            const auto killed = success ? murder_soldiers(enemy_acts, ad, bd) : std::array<Quantity, 2>{};
            v.insert(v.end(), killed.begin(), killed.end());
            break;
        }
        case THI_DES: {
            const auto burnt = success ? burn_buildings(a, bd) : std::array<Quantity, 2>{};
            v.insert(v.end(), burnt.begin(), burnt.end());
            break;
        }
        case THI_DRA:
            // The dragon is rolled for only after the deed has succeeded, and may still survive:
            // success then stays true with a value of 0. Stage 0 is a valid result, hence the test
            // against 0.
            v.push_back(success && kill_random_dragon(50) >= 0 ? 1 : 0);
            break;
        default:
            break;
    }
    out.push_back(std::move(rec));
}

}  // namespace

void resolve_thieves(news_records& out) {
    Realm& r = realm();
    unit_row th = r.army.get(THIEVES);
    auto& queue = action_queue_of(THIEF_QUEUE);
    while (!queue.empty()) {
        r.peace = false;  // any resolved deed ends the peace
        // Copied before pop_front, which destroys the element.
        const kesh_action act = queue.front();
        queue.pop_front();
        resolve_one(act, th, out);
    }
    // Cleared only after the queue is empty, because each contest subtracts the committed thieves
    // from the defence.
    enemy_realm().set_thieves_committed(0);
    th.busy = 0;
    r.army.set(THIEVES, th);
}

}  // namespace kesh
