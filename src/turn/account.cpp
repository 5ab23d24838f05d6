// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/account.h"

#include <array>
#include <optional>

#include "common/language.h"

namespace kesh {

namespace {

// Turns the snapshots a TurnLedger took during a turn into finished sentences for the player, and
// holds a copy of one ledger in g_ledger for later readers. turn_account works only from the
// ledger it is given, not from g_ledger: it compares pairs of snapshots and appends lines in the
// order they are shown, from production and meals through stocks, gains and losses to the goods
// that ran out. The words come from constant tables indexed by enum value and pass through tr at
// each lookup, so the lists must keep the order of their enums.
std::optional<TurnLedger> g_ledger;

// good_label indexes this list by the value of Good, so an entry's position is its meaning. The
// assertion below checks the length only; two swapped entries would still compile.
constexpr auto kGoodLabels = std::to_array<Text>({
    TX("ruda"),  TX("železo"),       TX("zbraně"), TX("obilí"),      TX("mouka"),
    TX("jídlo"), TX("ryby"),         TX("maso"),   TX("zvěřina"),    TX("surový kámen"),
    TX("kámen"), TX("klády"),        TX("dřevo"),  TX("zlatá ruda"), TX("surové zlato"),
    TX("zlato"), TX("surová magie"), TX("magie"),  TX("lidé"),
});
static_assert(kGoodLabels.size() == GOODS_COUNT);

// The goods' names standing alone, as the game menu's pictures and the manual's goods page name them.
constexpr auto kGoodNames = std::to_array<Text>({
    TX("Železná ruda"), TX("Železo"),       TX("Zbraně"), TX("Obilí"),      TX("Mouka"),
    TX("Jídlo"),        TX("Ryby"),         TX("Maso"),   TX("Zvěřina"),    TX("Surový kámen"),
    TX("Kámen"),        TX("Klády"),        TX("Dřevo"),  TX("Zlatá ruda"), TX("Surové zlato"),
    TX("Zlato"),        TX("Surová magie"), TX("Magie"),
    TX("Lidé"),  // slot 18: the army screen's person
});
static_assert(kGoodNames.size() == GOODS_COUNT);

// In the order of BuildingType, which building_label uses as the index.
constexpr auto kBuildingLabels = std::to_array<Text>({
    TX("domy"),
    TX("dílny"),
    TX("hrady"),
    TX("obranné věže"),
    TX("přístavy"),
    TX("majáky"),
    TX("dračí pelíšky"),
    TX("dračí doupata"),
});
static_assert(kBuildingLabels.size() == BUILDING_COUNT);

constexpr auto kUnitLabels =
    std::to_array<Text>({TX("rytíři"), TX("těžká jízda"), TX("zloději"), TX("lodě"), TX("stíny")});
static_assert(kUnitLabels.size() == UNIT_COUNT);

// The dragons' stages by name.
constexpr auto kStageNames = std::to_array<Text>({
    TX("Dračí vejce"),
    TX("Dráče"),
    TX("Dračí mládě"),
    TX("Dráček"),
    TX("Velký dráček"),
    TX("Nejmenší drak"),
    TX("Malý drak"),
    TX("DRAK"),
});
static_assert(kStageNames.size() == kDragonStages);

std::string num(Quantity v) {
    return std::to_string(v);
}

// Starts at stage 0, so eggs count as dragons in the account: two eggs and one dragon of stage 4
// give 3.
Quantity dragon_count(const Dragons& d) {
    Quantity n = 0;
    for (int s = 0; s < kDragonStages; ++s)
        n = sat_add(n, d.get(s));
    return n;
}

// One list of what changed: "houses from 10 to 12, knights from 77 to 0".
struct ChangeList {
    // Two running lists, both empty until a matching change arrives.
    std::string gains, losses;
    // An unchanged counter adds nothing. With "domy", 10 and 12, the text "domy z 10 na 12" joins
    // the gains; with 12 and 10 it would join the losses.
    void add(const char* label, Quantity before, Quantity after) {
        if (before == after) return;
        std::string& list = after > before ? gains : losses;
        const std::string item = fill(TR("%1$s z %2$s na %3$s"), {label, num(before), num(after)});
        // TRANSLATORS: a list (%1$s) with one more item (%2$s) after it.
        list = list.empty() ? item : fill(TR("%1$s, %2$s"), {list, item});
    }
};

// An empty list adds no line, so callers need not test for a sentence with nothing after its
// colon.
void add_list(std::vector<AccountLine>& out, AccountTone tone, const char* pattern, const std::string& list) {
    if (!list.empty()) out.push_back({tone, fill(pattern, {list})});
}

}  // namespace

// Accepts any value: one outside the table gives an empty string rather than an index past its
// end.
const char* good_name(Good g) {
    if (g < 0 || g >= GOODS_COUNT) return "";
    return tr(kGoodNames[static_cast<std::size_t>(g)]);
}
const char* dragon_stage_name(int stage) {
    if (stage < 0 || stage >= kDragonStages) return "";
    return tr(kStageNames[static_cast<std::size_t>(stage)]);
}
// Has no range check of its own, so g must lie from 0 to GOODS_COUNT - 1. The building and unit
// labels below ask the same of their enums.
const char* good_label(Good g) {
    return tr(kGoodLabels[static_cast<std::size_t>(g)]);
}
const char* building_label(BuildingType b) {
    return tr(kBuildingLabels[static_cast<std::size_t>(b)]);
}
const char* unit_label(UnitType u) {
    return tr(kUnitLabels[static_cast<std::size_t>(u)]);
}

std::vector<AccountLine> turn_account(const TurnLedger& l) {
    std::vector<AccountLine> out;

    // What the workers made: the goods that came out of the production steps, net of what the next stage
    // took from them.
    std::string made;
    // The same bound is used for the goods that ran out at the end, so both lists cover the same
    // goods.
    for (Good g : indices(SPARE)) {
        // A good can be made and still be left out: with 5 in stock, 40 made and 42 used by the
        // next stage, 3 remain and the gain is -2.
        const Quantity gain = sat_sub(l.after_production.get(g), l.before_production.get(g));
        if (gain <= 0) continue;
        const std::string item = fill(TR("%1$s %2$s"), {good_label(g), num(gain)});
        made = made.empty() ? item : fill(TR("%1$s, %2$s"), {made, item});
    }
    add_list(out, AccountTone::GOOD, TR("Vyrobeno: %1$s."), made);

    // Measured across the meals alone, so food made this turn is already in the first figure and
    // cannot hide what was eaten.
    const Quantity eaten = sat_sub(l.after_production.get(FOOD), l.after_meals.get(FOOD));
    if (eaten > 0)
        out.push_back({AccountTone::PLAIN, fill(TR("Draci a vojsko snědli jídla: %1$s."), {num(eaten)})});
    // Compared before production starts, since gold made later in the turn would make the wages
    // look smaller.
    const Quantity wages = sat_sub(l.start.goods.get(GOLD), l.before_production.get(GOLD));
    if (wages > 0)
        out.push_back({AccountTone::PLAIN, fill(TR("Vojsko dostalo žold ve zlatě: %1$s."), {num(wages)})});

    // Equal totals give no line, even when single goods rose and others fell by as much.
    const Quantity stock_before = l.start.goods.total(), stock_after = l.end.goods.total();
    if (stock_before != stock_after)
        out.push_back({stock_after > stock_before ? AccountTone::GOOD : AccountTone::BAD,
                       fill(TR("Zásoby celkem: z %1$s na %2$s."), {num(stock_before), num(stock_after)})});

    // One collector takes people, buildings, units and dragons in turn, so the gains and the
    // losses each keep that order. Both sentences can be written only after the last add.
    ChangeList changes;
    changes.add(TR("lid"), l.start.people.population(), l.end.people.population());
    for (BuildingType b : indices(BUILDING_COUNT))
        changes.add(building_label(b), l.start.buildings.count(b), l.end.buildings.count(b));
    for (UnitType u : indices(UNIT_COUNT))
        changes.add(unit_label(u), l.start.army.get(u).count, l.end.army.get(u).count);
    changes.add(TR("draci"), dragon_count(l.start.dragons), dragon_count(l.end.dragons));
    add_list(out, AccountTone::GOOD, TR("Přibylo: %1$s."), changes.gains);
    add_list(out, AccountTone::BAD, TR("Ubylo: %1$s."), changes.losses);

    // Only a rise is told here. Going from stage 2 to stage 3 names "Dráček", the entry at index
    // 3.
    const int top_before = l.start.dragons.highest_stage(), top_after = l.end.dragons.highest_stage();
    if (top_after > top_before)
        out.push_back({AccountTone::GOOD, fill(TR("Tvůj nejstarší drak je teď: %1$s."),
                                               {dragon_stage_name(static_cast<int>(top_after))})});

    std::string ran_out;
    for (Good g : indices(SPARE)) {
        // The good must have been in stock at the start and be exactly zero at the end; one made
        // and used up within the turn, from nothing, is not reported.
        if (l.start.goods.get(g) <= 0 || l.end.goods.get(g) != 0) continue;
        ran_out =
            ran_out.empty() ? std::string(good_label(g)) : fill(TR("%1$s, %2$s"), {ran_out, good_label(g)});
    }
    add_list(out, AccountTone::BAD, TR("Došly zásoby: %1$s."), ran_out);
    return out;
}

// The pointer leads into g_ledger itself: keeping another ledger changes what it shows, and
// forgetting the ledger ends its validity.
const TurnLedger* last_turn_ledger() {
    return g_ledger ? &*g_ledger : nullptr;
}
void keep_turn_ledger(const TurnLedger& ledger) {
    g_ledger = ledger;
}
void forget_turn_ledger() {
    g_ledger.reset();
}

}  // namespace kesh
