// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/turn.h"

#include "conflict/enemy_moves.h"
#include "conflict/resolutions.h"
#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "storage/chronicle.h"
#include "storage/news_writer.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "turn/account.h"
#include "turn/economy.h"

namespace kesh {

namespace {

// The enemy's four turn steps, which queue its deeds; only after the peace.
void enemy_turn_steps() {
    enemy_thieves_step();
    enemy_army_step();
    enemy_fleet_step();
    enemy_shadows_step();
}

// Resolution of the four queues: thieves and spies, army attacks, fleet actions, shadows. Every turn,
// also in peace: the drains free the units committed this turn even when nothing was queued.
void resolve_action_queues() {
    news_records records;
    resolve_thieves(records);
    resolve_army(records);
    resolve_fleet(records);
    resolve_shadows(records);
    write_news_records(records);
    note_spy_reports(records, realm().turn);
}

// The enemy's three growth steps (people and wealth, army and thieves, fleet); each tests the peace.
void enemy_growth() {
    enemy_people_growth();
    enemy_army_growth();
    enemy_fleet_growth();
}

}  // namespace

TurnOutcome run_turn() {
    Realm& r = realm();
    // The account of the turn compares the realm at these points; it only reads them.
    TurnLedger ledger;
    ledger.start = r;

    r.turn = sat_add(r.turn, 1);
    if (r.turn >= kPeaceEndsAtTurn) r.peace = false;
    start_turn_news();
    r.fishing_blocked = false;

    if (!r.peace) enemy_turn_steps();
    resolve_action_queues();

    // The army is paid before anything is produced, and the dragons eat before the army.
    home_report home{};
    home[HOME_WAGES] = army_wages();
    ledger.before_production = r.goods;
    raw_production();
    first_processing();
    second_processing();
    ledger.after_production = r.goods;
    home[HOME_DRAGONS] = dragons_food_and_room();
    home[HOME_ARMY_FOOD] = army_food();
    ledger.after_meals = r.goods;

    enemy_growth();

    housing_and_workshops();
    home[HOME_DEMONS] = demons_of_the_earth();
    home[HOME_GROWTH] = dragon_growth();
    write_home_report(home);

    // The next turn's spells and budgets.
    refill_budgets();

    // The game menu warns until a save succeeds again, and says which file failed.
    const save_outcome saved = save_game();
    session().save_failed = !saved.save;
    session().copy_failed = saved.save && !saved.copy;
    recount_mages();
    ledger.end = r;
    keep_turn_ledger(ledger);

    const int top = r.dragons.highest_stage();
    if (top == -1) {
        session().victory_flag = false;
        write_game_over();
        return TurnOutcome::DEFEAT;
    }
    // A DRAK wins once it has lived through a whole turn after it grew.
    if (top == kDragonStages - 1 && r.dragon_matured) {
        session().victory_flag = true;
        write_game_over();
        return TurnOutcome::VICTORY;
    }
    return TurnOutcome::ONGOING;
}

}  // namespace kesh
