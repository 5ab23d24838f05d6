// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "conflict/orders.h"
#include "realm/commands.h"
#include "realm/mages.h"
#include "realm/realm.h"
#include "turn/economy.h"
#include "world/world.h"

namespace kesh {
namespace test {

namespace {

// Orders given in the turn whose computation raises the counter to 65 are resolved after the peace has
// ended; an order resolved any earlier would end the peace itself.
constexpr Quantity kFirstWarTurn = 64;

constexpr int kFog = 0, kHolyBanner = 1, kGoodWind = 2, kCandlelight = 3;

Quantity at_least0(Quantity v) {
    return std::max<Quantity>(0, v);
}

Quantity ceil_q(double v) {
    return v <= 0.0 ? 0 : static_cast<Quantity>(std::ceil(v));
}

// --- buildings

Quantity affordable_buildings(BuildingType type, Quantity masons) {
    const building_row b = realm_buildings().get(type);
    const Goods& g = realm_goods();
    Quantity n = b.masons > 0 ? masons / b.masons : 0;
    if (b.stone > 0) n = std::min(n, g.get(STONE) / b.stone);
    if (b.wood > 0) n = std::min(n, g.get(WOOD) / b.wood);
    return n;
}

// Builds up to n of the type with at most `masons` of the masons' budget; returns the masons spent.
Quantity build_some(BuildingType type, Quantity n, Quantity masons) {
    masons = std::min(masons, realm().masons_budget.get());
    if (n <= 0 || masons <= 0) return 0;
    const Quantity before = realm().masons_budget.get();
    if (type == CASTLE) {
        for (Quantity k = 0; k < n; ++k) {
            if (realm_buildings().get(CASTLE).masons > masons - (before - realm().masons_budget.get())) break;
            if (build(CASTLE, 1) != 0) break;
        }
    } else {
        n = std::min(n, affordable_buildings(type, masons));
        if (n > 0) {
            build(type, n);
        }
    }
    return before - realm().masons_budget.get();
}

// --- army

Quantity affordable_units(UnitType u) {
    const unit_row row = realm_army().get(u);
    const Realm& r = realm();
    const Quantity budget = u == SHIPS ? r.shipyard_budget.get() : r.castle_budget.get();
    Quantity n = row.castle > 0 ? budget / row.castle : 0;
    auto limit = [&](Quantity stock, std::int32_t cost) {
        if (cost > 0) n = std::min(n, stock / cost);
    };
    limit(r.people.get(UNEMPLOYED), row.people);
    limit(r.goods.get(WEAPONS), row.weapons);
    limit(r.goods.get(GOLD), row.gold);
    limit(r.goods.get(WOOD), row.wood);
    return n;
}

void recruit_some(UnitType u, Quantity n) {
    n = std::min(n, affordable_units(u));
    if (n <= 0) return;
    recruit(u, n);
}

// --- dragons

Quantity dragons_total() {
    Quantity n = 0;
    for (int s = 0; s < kDragonStages; ++s)
        n += realm_dragons().get(s);
    return n;
}

// Food a turn for the (at most three) eldest dragons once each has grown one stage: younger ones may
// starve, the eldest eat first.
Quantity food_after_growth() {
    Quantity need = 0;
    int left = 3;
    for (int s = kDragonStages - 1; s >= 0 && left > 0; --s) {
        const Quantity n = std::min<Quantity>(realm_dragons().get(s), left);
        need += n * dragon_food(std::min(s + 1, kDragonStages - 1));
        left -= static_cast<int>(n);
    }
    return need;
}

Quantity food_now() {
    Quantity need = 0;
    for (int s = 0; s < kDragonStages; ++s)
        need += realm_dragons().get(s) * Quantity{dragon_food(s)};
    return need;
}

// --- people

struct Plan {
    std::array<Quantity, kProfessions> fixed{};  // -1: share of the rest by weight
    std::array<double, kProfessions> weight{};
};

// Puts unemployed people into the free workshop places, each profession toward its target.
void employ(const Plan& plan, Quantity keep_unemployed) {
    People& p = realm_people();
    const Quantity free_places = realm_buildings().count(WORKSHOPS) - p.employed();
    const Quantity avail = std::min(free_places, p.get(UNEMPLOYED) - keep_unemployed);
    if (avail <= 0) return;
    const Quantity workforce = p.employed() + avail;

    std::array<Quantity, kProfessions> target{};
    Quantity fixed_sum = 0;
    double weights = 0;
    for (int i = 0; i < kProfessions; ++i) {
        if (plan.fixed[i] >= 0)
            fixed_sum += plan.fixed[i];
        else
            weights += plan.weight[i];
    }
    // The fixed targets may take at most two thirds of the workforce.
    const double fixed_scale =
        fixed_sum > 0 ? std::min(1.0, 0.67 * static_cast<double>(workforce) / static_cast<double>(fixed_sum))
                      : 1.0;
    Quantity fixed_used = 0;
    for (int i = 0; i < kProfessions; ++i)
        if (plan.fixed[i] >= 0) {
            target[i] = static_cast<Quantity>(static_cast<double>(plan.fixed[i]) * fixed_scale);
            fixed_used += target[i];
        }
    const double rest = static_cast<double>(workforce - fixed_used);
    for (int i = 0; i < kProfessions; ++i)
        if (plan.fixed[i] < 0 && weights > 0)
            target[i] = static_cast<Quantity>(rest * plan.weight[i] / weights);

    Quantity left = avail;
    auto assign = [&](int i, Quantity n) {
        if (assign_people(Profession{i}, n) == 0) left -= n;
    };
    // A realm without a mason builds nothing.
    if (p.get(MASONS) == 0) assign(MASONS, 1);
    // Farmers, fishermen and hunters rise together, the fewest first, so that the demons sleep.
    if (plan.fixed[FARMERS] >= 0) {
        std::array<int, 3> trio = {FARMERS, FISHERMEN, HUNTERS};
        const Quantity want = target[FARMERS];
        for (int round = 0; round < 8 && left > 0; ++round) {
            std::sort(trio.begin(), trio.end(),
                      [&](int a, int b) { return p.get(Profession{a}) < p.get(Profession{b}); });
            const Quantity low = p.get(Profession{trio[0]});
            if (low >= want) break;
            const Quantity gap = p.get(Profession{trio[1]}) - low;
            if (gap > 0) {
                assign(trio[0], std::min({gap, left, want - low}));
                continue;
            }
            const Quantity each = std::min(want - low, left / 3);
            if (each <= 0) break;
            for (int i : trio)
                assign(i, each);
        }
    }
    // The other fixed targets (the food chains' other workers, shipwrights, mages) come next.
    for (int i = 0; i < kProfessions; ++i)
        if (plan.fixed[i] >= 0 && i != FARMERS && i != FISHERMEN && i != HUNTERS) {
            const Quantity n = std::min(left, target[i] - p.get(Profession{i}));
            if (n > 0) assign(i, n);
        }
    if (left <= 0) return;

    std::array<Quantity, kProfessions> deficit{};
    Quantity total_deficit = 0;
    for (int i = 0; i < kProfessions; ++i) {
        deficit[i] = at_least0(target[i] - p.get(Profession{i}));
        total_deficit += deficit[i];
    }
    if (total_deficit == 0) return;
    const Quantity share_out = left;
    for (int i = 0; i < kProfessions && left > 0; ++i) {
        const Quantity give = std::min(
            left, static_cast<Quantity>(static_cast<double>(share_out) * static_cast<double>(deficit[i]) /
                                        static_cast<double>(total_deficit)));
        if (give > 0) assign(i, give);
    }
    // What the rounding left goes to the largest deficit.
    if (left > 0) {
        int best = 0;
        for (int i = 1; i < kProfessions; ++i)
            if (target[i] - p.get(Profession{i}) > target[best] - p.get(Profession{best})) best = i;
        assign(best, left);
    }
}

class Player {
  public:
    explicit Player(Strategy s) : strategy_(s) {}

    void play_turn() {
        const Realm& r = realm();
        defend_ = strategy_ == Strategy::DEFEND;
        war_ = r.turn >= kFirstWarTurn;
        capacity_ = housing_capacity(r.buildings.count(HOUSES));
        if (defend_) arm();
        build_rooms_and_defences();
        build_economy();
        employ(plan(), defend_ ? 8 : 0);
        if (defend_ && war_) fight();
        steer_growth();
    }

  private:
    // Masons' work: rooms for the dragons and the army's buildings within a share; after the recruits,
    // workshops for all and houses for more people.
    void build_rooms_and_defences() {
        const Realm& r = realm();
        const Buildings& b = r.buildings;
        const Quantity budget = r.masons_budget.get();
        const Quantity dragons = dragons_total();

        if (r.turn > 20) {
            build_some(LAIRS, dragons - b.count(LAIRS), budget);
            if (r.turn > 50) build_some(DENS, dragons - b.count(DENS), budget);
        }

        if (defend_ && r.turn > 30) {
            Quantity share = budget * (war_ ? 30 : 40) / 100;
            const Quantity pop = r.people.population();
            const Army& a = r.army;
            share -= build_some(CASTLE, std::min<Quantity>(16, 1 + pop / 250) - b.count(CASTLE), share);
            const Quantity ports = war_ ? std::min<Quantity>(30, 4 + pop / 4000) : 3;
            if (r.turn > 44) share -= build_some(PORTS, ports - b.count(PORTS), share);
            share -= build_some(LIGHTHOUSES, 2 * a.get(SHIPS).count - b.count(LIGHTHOUSES), share);
            share -= build_some(TOWERS, a.get(HEAVY_CAVALRY).count + a.get(KNIGHTS).count - b.count(TOWERS),
                                share);
        }
    }

    void build_economy() {
        const Realm& r = realm();
        const Buildings& b = r.buildings;
        const Quantity pop = r.people.population();
        const Quantity growth = at_least0(static_cast<Quantity>((capacity_ - static_cast<double>(pop)) / 2));
        const Quantity left = r.masons_budget.get();
        // Workshops for everybody who is here or will come next turn, then houses.
        // Houses only while the unemployed would soon find work.
        build_some(WORKSHOPS, pop + growth - b.count(WORKSHOPS), left * 3 / 5);
        if (r.people.get(UNEMPLOYED) < r.people.employed() * 3 / 10 + 16)
            build_some(HOUSES, r.masons_budget.get(), r.masons_budget.get());
        build_some(WORKSHOPS, pop + growth - b.count(WORKSHOPS), r.masons_budget.get());
    }

    // Recruits thieves against the enemy's, heavy cavalry against its army and ships against its fleet.
    void arm() {
        const Realm& r = realm();
        const EnemyRealm& e = enemy_realm();
        const Army& a = r.army;
        if (r.turn < 30) return;
        // Each thief at home watches for several of the enemy's; the cavalry holds the whole enemy army
        // behind the towers, and more of it, once the realm can feed it, beats that army in the field.
        recruit_some(THIEVES, e.thieves() / 3 + 20 - a.get(THIEVES).count);
        const Quantity hc_power = std::max<Quantity>(1, a.get(HEAVY_CAVALRY).power);
        // The enemy's numbers grow without bound in a long game: saturating, as the game's own sums.
        const Quantity strength_wanted =
            r.people.population() > 5000 ? sat_mul(e.army(), 5) / 2 : sat_mul(e.army(), 6) / 5;
        recruit_some(HEAVY_CAVALRY, strength_wanted / hc_power + 4 - a.get(HEAVY_CAVALRY).count);
        // The enemy's fleet catches up with a strong one by up to turn / 2 ships at once: enough ships to
        // sink such a wave before it grows.
        recruit_some(SHIPS, std::max<Quantity>(20 + r.turn * 3 / 4, sat_mul(enemy_fleet().ships(), 3)) -
                                a.get(SHIPS).count);
        recruit_some(THIEVES, e.thieves() / 2 - a.get(THIEVES).count);
    }

    Plan plan() const {
        const Realm& r = realm();
        Plan p;
        p.fixed.fill(-1);
        // Building for growth first: a workshop takes 2 wood, 1 stone and 1 mason, a house 2, 2, 1, and
        // many more workshops than houses are wanted. Weapons, gold and magic come later.
        // The chain whose stock runs low gets more hands.
        const bool early = r.turn < 20;
        const double tools = early ? 0.0 : defend_ ? (r.turn < 40 ? 0.25 : 0.5) : 0.1;
        const Quantity stone = r.goods.get(STONE), wood = r.goods.get(WOOD);
        p.weight[MASONS] = 1.5;
        p.weight[QUARRYMEN] = p.weight[STONECUTTERS] = stone * 2 < wood ? 2.6 : wood * 2 < stone ? 0.8 : 1.6;
        p.weight[WOODCUTTERS] = p.weight[CARPENTERS] = wood * 2 < stone ? 3.2 : stone * 2 < wood ? 0.8 : 1.6;
        p.weight[ORE_MINERS] = p.weight[SMELTERS] = p.weight[ARMOURERS] = tools;
        p.weight[GOLD_DIGGERS] = p.weight[ALCHEMISTS] = p.weight[GOLDSMITHS] = 2 * tools;
        p.weight[ADEPTS] = p.weight[DRUIDS] = tools / 2;

        p.fixed[SHIPWRIGHTS] = defend_ ? 32 * r.buildings.count(PORTS) : 0;
        p.fixed[MAGES] = r.turn > 50 ? r.people.population() / 8 : 0;
        // Food: the dragons' need once the eldest have grown and the army's, with a margin; three
        // people make one food, and farmers, fishermen and hunters stay equal for the demons' sake.
        // What the dragons and the army eat, and a stock laid by for the dragons' next stage.
        const Quantity next = food_after_growth();
        const Quantity stock_wanted = r.turn > 45 ? 4 * next : 0;
        const Quantity rate =
            (food_now() + r.army.food_need()) * 6 / 5 + (r.goods.get(FOOD) < stock_wanted ? next / 4 + 1 : 0);
        const Quantity chain = rate > 0 ? rate / 3 + 1 : 0;
        for (int i : {FARMERS, MILLERS, BAKERS, FISHERMEN, HUNTERS})
            p.fixed[i] = chain;
        p.fixed[BUTCHERS] = p.fixed[COOKS] = 2 * chain;
        return p;
    }

    void cast_if(int spell, bool wanted, Quantity magic_share) {
        if (wanted && can_cast(spell) && spell_cost(spell) <= magic_share) cast_spell(spell);
    }

    // Spells, the naval battle, the islands and an attack when the army is clearly stronger.
    void fight() {
        const Realm& r = realm();
        const EnemyRealm& e = enemy_realm();
        const EnemyFleet& ef = enemy_fleet();
        const Quantity magic = r.goods.get(MAGIC);

        double realm_bonus = 1.0, enemy_bonus = 1.0;
        for (int i = 0; i < kIslands; ++i) {
            const island_row isl = r.islands.get(i);
            if (isl.state == 0) realm_bonus *= isl.second_factor;
            if (isl.state == 2) enemy_bonus *= isl.second_factor;
        }

        cast_if(kGoodWind, ef.ships() > 0, magic / 3);
        cast_if(kFog, e.thieves() * 2 > r.army.get(THIEVES).count, magic / 4);
        cast_if(kCandlelight, r.army.get(SHADOWS).count > 0, magic / 8);

        // At sea: sink every uncommitted ship, keeping a quarter of the fleet at home.
        const double per_ship = (r.spell_flags[kGoodWind] ? 1.16 : 1.0) * lighthouse_factor() * realm_bonus;
        Quantity spare = free_units(SHIPS) - r.army.get(SHIPS).count / 4;
        const double enemy_sea = static_cast<double>(ef.ships()) * ef.ship_strength() * enemy_bonus;
        // A battle that cannot be won only loses ships: the fleet at home still sinks the raiders.
        if (ef.ships() > 0 && spare > 0 && static_cast<double>(spare) * per_ship >= 0.7 * enemy_sea) {
            const Quantity n = std::min(spare, ceil_q(2.05 * enemy_sea / per_ship) + 1);
            if (send_units(SHI_DAM, n) == 0) spare -= n;
        }
        for (int i = kIslands - 1; i >= 0 && spare > 0; --i) {
            const island_row isl = r.islands.get(i);
            if (isl.state == 0) continue;
            const double guard =
                (isl.state == 1 ? isl.strength : enemy_sea + isl.strength) * isl.first_factor;
            const Quantity n = ceil_q(2.1 * guard / per_ship) + 1;
            if (n <= spare && send_units(static_cast<action_kind>(SHI_JAN + i), n) == 0) spare -= n;
        }

        // On land: send what beats the whole enemy army, when what stays home still holds against it.
        const Quantity hc_power = r.army.get(HEAVY_CAVALRY).power;
        const Quantity enemy_army = e.army();
        const Quantity hc = free_units(HEAVY_CAVALRY);
        cast_if(kHolyBanner, enemy_army > 0, magic / 3);
        const double per_horse = hc_power * (r.spell_flags[kHolyBanner] ? 1.08 : 1.0) * r.morale.factor();
        if (enemy_army > 0 && hc > 0 && per_horse > 0) {
            const Quantity n = ceil_q(1.2 * static_cast<double>(enemy_army) / per_horse);
            const double home = static_cast<double>(hc - n) * hc_power * tower_factor();
            if (n <= hc && home >= 0.9 * static_cast<double>(enemy_army)) {
                add_pending(HEAVY_CAVALRY, n);
                send_attack();
            }
        }
    }

    // Growth on after the peace while the food stock covers the eldest dragons' next stage and their
    // rooms stand; off otherwise.
    void steer_growth() {
        const Realm& r = realm();
        const Buildings& b = r.buildings;
        const Quantity young =
            realm_dragons().get(0) + realm_dragons().get(1) + realm_dragons().get(2) + realm_dragons().get(3);
        const Quantity grown =
            dragons_total() - realm_dragons().get(0) - realm_dragons().get(1) - realm_dragons().get(2);
        const bool rooms = b.count(LAIRS) >= young && b.count(DENS) >= grown;
        const bool fed = r.goods.get(FOOD) >= 2 * food_after_growth() + 2 * food_now();
        const bool want = war_ && r.people.get(MAGES) > 0 && rooms && fed;
        if (want != r.dragon_growth_enabled) toggle_dragon_growth();
    }

    Strategy strategy_;
    bool defend_ = false;
    bool war_ = false;
    double capacity_ = 1.0;
};

void print_trace(std::FILE* out) {
    const Realm& r = realm();
    const EnemyRealm& e = enemy_realm();
    std::string dragons;
    for (int s = 0; s < kDragonStages; ++s)
        dragons += std::to_string(r.dragons.get(s)) + (s < kDragonStages - 1 ? "," : "");
    std::fprintf(
        out,
        "t%lld pop %lld emp %lld ws %lld h %lld cas %lld tow %lld port %lld lh %lld | food %lld gold %lld "
        "wpn %lld wood %lld stone %lld magic %lld | k %lld hc %lld th %lld sh %lld shd %lld mor %d | "
        "E might %lld army %lld th %lld ships %lld | dr %s grow %d isl %d%d%d%d\n",
        (long long)r.turn, (long long)r.people.population(), (long long)r.people.employed(),
        (long long)r.buildings.count(WORKSHOPS), (long long)r.buildings.count(HOUSES),
        (long long)r.buildings.count(CASTLE), (long long)r.buildings.count(TOWERS),
        (long long)r.buildings.count(PORTS), (long long)r.buildings.count(LIGHTHOUSES),
        (long long)r.goods.get(FOOD), (long long)r.goods.get(GOLD), (long long)r.goods.get(WEAPONS),
        (long long)r.goods.get(WOOD), (long long)r.goods.get(STONE), (long long)r.goods.get(MAGIC),
        (long long)r.army.get(KNIGHTS).count, (long long)r.army.get(HEAVY_CAVALRY).count,
        (long long)r.army.get(THIEVES).count, (long long)r.army.get(SHIPS).count,
        (long long)r.army.get(SHADOWS).count, r.morale.get(), (long long)e.might(), (long long)e.army(),
        (long long)e.thieves(), (long long)enemy_fleet().ships(), dragons.c_str(),
        r.dragon_growth_enabled ? 1 : 0, r.islands.get(0).state, r.islands.get(1).state,
        r.islands.get(2).state, r.islands.get(3).state);
    if (std::getenv("KESH_TRACE_PEOPLE")) {
        for (int i = 0; i < PEOPLE_COUNT; ++i)
            std::fprintf(out, " %lld", (long long)r.people.get(Profession{i}));
        std::fprintf(out, " | masons budget %lld\n", (long long)r.masons_budget.get());
    }
}

}  // namespace

ScriptedGame play_scripted_game(Strategy strategy, const NewGameParameters& params, std::uint32_t seed,
                                Quantity turn_cap, std::FILE* trace, const std::function<void()>& each_turn) {
    // What start-up does after loading the rules, then the new game.
    reset_game_state();
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    rng_seed(seed);
    refill_budgets();
    recount_mages();
    session().params = params;
    new_game();

    Player player(strategy);
    ScriptedGame result;
    while (realm().turn < turn_cap) {
        player.play_turn();
        if (each_turn) each_turn();
        const TurnOutcome outcome = run_turn();
        result.highest_stage = std::max(result.highest_stage, realm_dragons().highest_stage());
        result.peak_population = std::max(result.peak_population, realm_people().population());
        if (trace) print_trace(trace);
        if (outcome != TurnOutcome::ONGOING) {
            result.outcome = outcome;
            break;
        }
    }
    result.turn = realm().turn;
    return result;
}

}  // namespace test
}  // namespace kesh
