// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/world.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "common/files.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/clauses.h"
#include "conflict/enemy.h"
#include "conflict/orders.h"
#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "realm/session.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "turn/account.h"

namespace kesh {

namespace {

// Workshops standing at the start of a game, by resource difficulty.
constexpr auto kStartWorkshops = std::to_array<Quantity>({
    32,  // 0
    16,  // 1
    8,   // 2
    8,   // 3
    8,   // 4
    8,   // 5
    1,   // 6
    1,   // 7
});
// One entry for each difficulty 0 to 7: new_game indexes this table with a clamped value and no
// further check.
static_assert(kStartWorkshops.size() == 8);

// Unemployed at the start of a game, by resource difficulty.
constexpr auto kStartUnemployed = std::to_array<Quantity>({2, 16, 8, 8, 8, 8, 1, 1});
static_assert(kStartUnemployed.size() == 8);

// Workers of the stone and wood chains at the start (resource difficulty 0 only).
constexpr auto kStartCrafts =
    std::to_array<Profession>({QUARRYMEN, STONECUTTERS, MASONS, WOODCUTTERS, CARPENTERS});
static_assert(kStartCrafts.size() == 5);
constexpr Quantity kStartCraftsmen = 6;

// 2^k in single precision by repeated squaring, truncated; exact for the small k used here.
Quantity pow2f(int k) {
    // For k = 6 the bits 110 are read from the lowest: base goes 2, 4, 16 while result goes 1, 4,
    // 64. A k of 0 or below skips the loop and gives 1.
    float result = 1.0f;
    float base = 2.0f;
    for (int e = k; e > 0; e /= 2) {
        if (e % 2 == 1) result *= base;
        base *= base;
    }
    return trunc_i64(static_cast<double>(result));
}

}  // namespace

void reset_game_state() {
    reset_session();
    reset_realm();
    enemy_realm().reset();
    enemy_fleet().reset();
    reset_action_queues();
    clear_pending_attack();
    saved_state().fill(0);
    reset_turn_reports();
    forget_turn_ledger();
    rng_script({});
}

int world_init() {
    rng_seed(static_cast<std::uint32_t>(std::time(nullptr)));
    // The rules must be loaded before the reset, because the realm takes its costs from them.
    if (load_rules() != 0) return -1;
    if (load_clauses() != 0) return -1;
    reset_game_state();
    return 0;
}

int start_world() {
    // A game killed while it replaced a file leaves its temporary copy behind.
    for (const char* dir : {"games", "gamedata", "temp"})
        remove_stale_temporaries(dir);
    if (world_init() != 0) return -1;
    refill_budgets();
    recount_mages();
    return 0;
}

int continue_saved_game() {
    // These go before the load is tried, so they stay dropped even when it fails.
    reset_action_queues();
    clear_pending_attack();
    forget_turn_ledger();
    const int result = load_game();
    if (result != 0) set_aside_refused_savegame();
    return result;
}

void new_game() {
    Session& ses = session();
    Realm& r = realm();
    ses.game_in_progress = true;
    forget_turn_ledger();
    const NewGameParameters p = ses.params;

    ses.mage_success_estimate = 0;
    ses.build_amount = ses.people_amount = ses.army_amount = ses.action_amount = 1;
    r.masons_budget.set(0);
    r.castle_budget.set(0);
    r.shipyard_budget.set(0);
    r.dragon_growth_enabled = false;
    ses.overall_difficulty = p.overall();

    // At most 7, so that 8 - eggs leaves at least one egg: run_turn ends a realm without any
    // dragon in defeat.
    const int eggs = std::clamp(p.egg_difficulty, 0, 7);
    const int res = std::clamp(p.resource_difficulty, 0, 7);

    for (int s = 0; s < kDragonStages; ++s)
        r.dragons.set(s, 0);
    r.dragons.set(0, 8 - eggs);

    r.spell_flags.fill(false);

    for (UnitType u : indices(UNIT_COUNT)) {
        // The row is read, changed and written back so that its other columns, such as wage and
        // food per head, survive.
        unit_row row = r.army.get(u);
        row.count = 0;
        row.busy = 0;
        r.army.set(u, row);
    }

    for (BuildingType b : indices(BUILDING_COUNT))
        r.buildings.set_count(b, 0);
    // The halving is in whole numbers: difficulties 0 and 1 get 8 houses, 6 and 7 get 1.
    r.buildings.set_count(HOUSES, pow2f(3 - res / 2));
    r.buildings.set_count(WORKSHOPS, kStartWorkshops[static_cast<std::size_t>(res)]);

    for (Profession i : indices(PEOPLE_COUNT))
        r.people.set(i, 0);
    r.people.set(UNEMPLOYED, kStartUnemployed[static_cast<std::size_t>(res)]);
    // Five crafts of 6 make 30 workers, which with the 2 unemployed gives 32 people for 32
    // workshops.
    if (res == 0)
        for (Profession c : kStartCrafts)
            r.people.set(c, kStartCraftsmen);

    // 512, 256 or 128 of every good at difficulties 0 to 2, otherwise none; the lines below then
    // overwrite the building materials.
    for (Good g : indices(GOODS_COUNT))
        r.goods.set(g, res < 3 ? pow2f(9 - res) : 0);
    // Never zero, unlike the other goods: 64 at difficulty 0, 16 at 3 and still 4 at 7.
    r.goods.set(STONE, pow2f(6 - (res + 1) / 2));
    r.goods.set(WOOD, pow2f(6 - (res + 1) / 2));
    if (res < 4) {
        r.goods.set(ROUGH_STONE, pow2f(7 - res));
        r.goods.set(LOGS, pow2f(7 - res));
    }

    for (int i = 0; i < kIslands; ++i) {
        island_row row = r.islands.get(i);
        row.state = 1;
        r.islands.set(i, row);
    }

    // run_turn raises the counter before it does anything else, so the first computation runs as
    // turn 2 and the 64th reaches kPeaceEndsAtTurn.
    r.turn = 1;
    r.morale.set(0);
    r.enemy_speed = std::clamp(p.enemy_speed, 0, 7);
    r.peace = true;

    enemy_new_game(p.enemy_speed, p.enemy_resources);
    // Deeds ordered in an abandoned game must not be resolved in this one.
    reset_action_queues();
}

}  // namespace kesh
