// SPDX-License-Identifier: GPL-3.0-or-later
// The turn's account: what the realm made and ate, what grew and what was lost, and the stocks that ran
// out, told from the realm as it stood at a few points of the turn. It lives in memory only: the news
// file and the savegame never hold it.
#pragma once

#include <string>
#include <vector>

#include "realm/realm.h"

namespace kesh {

// The realm at the points of a turn that the account compares.
struct TurnLedger {
    Realm start;              // before the turn
    Goods before_production;  // after the wages
    Goods after_production;   // after the second processing stage
    Goods after_meals;        // after the dragons and the army ate
    Realm end;                // after the turn, as saved
};

enum class AccountTone { GOOD, BAD, PLAIN };

struct AccountLine {
    AccountTone tone = AccountTone::PLAIN;
    std::string text;  // one whole sentence in the language in use
};

// The account of a turn, in the order the home news shows it; nothing for a turn in which nothing
// changed.
std::vector<AccountLine> turn_account(const TurnLedger& ledger);

// The ledger of the last turn computed in this run, or null before the first (and after a game was
// loaded or begun, whose first turn has not run yet).
const TurnLedger* last_turn_ledger();
void keep_turn_ledger(const TurnLedger& ledger);
void forget_turn_ledger();

// Names of what the account and the chronicle tell about, as a list names them (in lower case).
const char* good_label(Good g);
const char* building_label(BuildingType b);
const char* unit_label(UnitType u);
// The name of a good standing alone, as the game menu's pictures and the manual's goods page give it
// (good_label is the word inside a sentence); a dragon stage's name (0 the egg, 7 DRAK).
const char* good_name(Good g);
const char* dragon_stage_name(int stage);

}  // namespace kesh
