// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/counsel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "common/language.h"
#include "conflict/actions.h"
#include "conflict/orders.h"
#include "conflict/resolutions.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "storage/reports.h"
#include "turn/turn.h"

namespace kesh {

namespace {

// Looks at the realm as it stands and returns advice for the player, each piece with its reason
// and the screen that answers it. counsel() runs the checks: the military ones in war_counsel only
// when war is near, then food, dragons' room, gold, workshops and masons. The figures behind them
// come from small functions such as food_outlook and dragon_room, which read the live realm at
// each call. The spied army's strength comes from the turn's news instead, and g_spied keeps it
// between calls. A final sort by CounselKind sets the order, whatever the order of the checks.
constexpr int kFog = 0;

// Each piece of counsel and the screen that answers it, in the order of CounselKind.
constexpr auto kAnswers = std::to_array<CounselAnswer>({
    CounselAnswer::ARMY,       // home thieves: recruit thieves and keep them at home
    CounselAnswer::PEOPLE,     // food: farmers, millers, bakers
    CounselAnswer::BUILDINGS,  // dragons' room: lairs and dens
    CounselAnswer::PEOPLE,     // gold: gold diggers, alchemists, goldsmiths
    CounselAnswer::ARMY,       // land army: knights and horsemen
    CounselAnswer::ARMY,       // the spied enemy army: more soldiers
    CounselAnswer::ACTIONS,    // thick fog: cast it
    CounselAnswer::ARMY,       // fleet: ships
    CounselAnswer::BUILDINGS,  // towers
    CounselAnswer::BUILDINGS,  // lighthouses
    CounselAnswer::BUILDINGS,  // workshops
    CounselAnswer::PEOPLE,     // masons
});
// Guards the length only. add() uses the kind as an index into the table, so a new kind needs its
// screen at the same position.
static_assert(kAnswers.size() == kCounselKinds);

std::string n(Quantity v) {
    return std::to_string(v);
}

// Used for chains of trades, where the smallest stage limits what comes out at the end.
Quantity min3(Quantity a, Quantity b, Quantity c) {
    return std::min({a, b, c});
}

// Units away on an action do not defend: 10 with 4 busy leave 6. The floor of 0 keeps a busy
// figure above the count from giving a negative defence.
Quantity free_at_home(UnitType u) {
    const unit_row row = realm_army().get(u);
    return std::max<Quantity>(0, sat_sub(row.count, row.busy));
}

// The least masons' work any building asks for; 0 when one asks for none.
Quantity cheapest_masons() {
    // -1 means that no building has been looked at yet, so the first one is taken whatever it
    // costs.
    Quantity least = -1;
    for (BuildingType b : indices(BUILDING_COUNT)) {
        const Quantity m = realm_buildings().get(b).masons;
        if (least < 0 || m < least) least = m;
    }
    return std::max<Quantity>(0, least);
}

// Fills in the usual screen for the kind. A caller that needs another one changes out.back()
// straight after the call.
void add(std::vector<Counsel>& out, CounselKind kind, std::string advice, std::string reason) {
    out.push_back(
        Counsel{kind, kAnswers[static_cast<std::size_t>(kind)], std::move(advice), std::move(reason)});
}

// Thieves and soldiers are trained in a castle (each gives 4 places a turn): without one, the answer is to
// build it first, whatever else the recruits would cost.
bool no_castle_to_train() {
    return realm_buildings().count(CASTLE) <= 0;
}

// Appends to out and leaves the order to counsel(). Several checks exclude each other: a realm
// without soldiers is told to recruit them and hears nothing about towers or a stronger enemy, and
// one without ships is told to get ships and hears nothing about lighthouses.
void war_counsel(std::vector<Counsel>& out) {
    const Realm& r = realm();
    const Quantity thieves = r.army.get(THIEVES).count;
    const Quantity thieves_home = free_at_home(THIEVES);
    // Zero at home covers two cases, no thieves at all and all of them away, and the advice below
    // words them differently. With 3 thieves, all busy, the count passed to TRN is 3, not 0.
    if (thieves_home == 0) {
        std::string advice = thieves == 0
                                 ? TR("Doma nemáš žádné zloděje: žháři spálí dílny bez odporu.")
                                 : fill(TRN(thieves, "Tvůj jediný zloděj je v akci: doma nikdo nehlídá.",
                                            "Všichni %s Tvoji zloději jsou v akci: doma nikdo nehlídá.",
                                            "Všech %s Tvých zlodějů je v akci: doma nikdo nehlídá."),
                                        {n(thieves)});
        // The warning is the same in both branches; only the way out differs, since recruiting
        // needs a castle first.
        if (no_castle_to_train()) {
            add(out, CounselKind::HOME_THIEVES, std::move(advice),
                TR("Jen zloději, kteří zůstanou doma, brání zemi před nepřátelskými žháři, vrahy a zloději. "
                   "Bez "
                   "nich žháři spálí polovinu domů a dílen, vrazi pobijí všechny rytíře a těžkou jízdu, "
                   "kteří "
                   "zůstali doma, a zloději odnesou všechny zásoby. Zloději se cvičí v hradu: postav hrad na "
                   "obrazovce Budovy a pak zloděje naverbuj na obrazovce Armáda."));
            // Must directly follow the add above, because back() has to be the piece just
            // appended. Otherwise the screen would stay ARMY while the text sends the player to
            // the buildings.
            out.back().answer = CounselAnswer::BUILDINGS;
        } else {
            add(out, CounselKind::HOME_THIEVES, std::move(advice),
                TR("Jen zloději, kteří zůstanou doma, brání zemi před nepřátelskými žháři, vrahy a zloději. "
                   "Bez "
                   "nich žháři spálí polovinu domů a dílen, vrazi pobijí všechny rytíře a těžkou jízdu, "
                   "kteří "
                   "zůstali doma, a zloději odnesou všechny zásoby. Naverbuj zloděje na obrazovce Armáda a "
                   "neposílej je všechny pryč."));
        }
    }

    // Whole counts, including units that are away. Soldiers who are all on an action therefore do
    // not raise the counsel to recruit a land army; their absence shows only in the defence worked
    // out further down.
    const Quantity knights = r.army.get(KNIGHTS).count, cavalry = r.army.get(HEAVY_CAVALRY).count;
    if (knights == 0 && cavalry == 0) {
        add(out, CounselKind::LAND_ARMY,
            TR("Nemáš rytíře ani těžkou jízdu: nepřátelské vojsko nenarazí na odpor."),
            no_castle_to_train()
                ? TR("Proti nepřátelskému vojsku bojují jen rytíři a těžká jízda; obranné věže je posilují a "
                     "dobrá morálka přidává síly. Prohraná bitva stojí lid, budovy, zásoby i draky. Vojáci "
                     "se "
                     "cvičí v hradu: postav hrad na obrazovce Budovy a pak je naverbuj na obrazovce Armáda.")
                : TR("Proti nepřátelskému vojsku bojují jen rytíři a těžká jízda; obranné věže je posilují a "
                     "dobrá morálka přidává síly. Prohraná bitva stojí lid, budovy, zásoby i draky. Naverbuj "
                     "vojáky na obrazovce Armáda."));
        // Keeps the screen in step with the reason chosen above, where the castle comes first.
        if (no_castle_to_train()) out.back().answer = CounselAnswer::BUILDINGS;
    }

    // The enemy sends at most three quarters of its free army in one attack.
    if (const Quantity spied = spied_enemy_army(); spied > 0 && (knights > 0 || cavalry > 0)) {
        // The fraction is dropped: a spied strength of 1001 gives 750.75, so 750. A spied figure
        // of -1 (no report) or 0 never gets this far.
        const Quantity can_send = trunc_i64(static_cast<double>(spied) * 0.75);
        // Only units at home are counted, while their power is taken from the army as a whole.
        const Quantity defence = land_defence(free_at_home(KNIGHTS), r.army.get(KNIGHTS).power,
                                              free_at_home(HEAVY_CAVALRY), r.army.get(HEAVY_CAVALRY).power);
        // An equal defence raises no counsel: 750 against 750 is silent, 749 is not.
        if (defence < can_send) {
            add(out, CounselKind::ENEMY_ARMY,
                fill(TR("Tvá obrana (%1$s) je slabší než vojsko, které nepřítel může poslat (až %2$s)."),
                     {n(defence), n(can_send)}),
                fill(
                    TR("Tví špehové minulý tah napočítali nepřátelské vojsko o síle %1$s. Nepřítel posílá až "
                       "tři čtvrtiny svého volného vojska a vyhraje, je-li silnější než Tvá obrana: rytíři a "
                       "těžká jízda, kteří zůstanou doma, posílení věžemi, morálkou a Svatou korouhví. "
                       "Naverbuj další vojáky na obrazovce Armáda."),
                    {n(spied)}));
        }
    }

    // Offered only if thieves are at home for the fog to strengthen, its flag is not set yet and
    // can_cast allows it. With nobody at home, the counsel about home thieves has already been
    // given. The one index kFog serves the flag, the test and the cost, so all three speak of the
    // same spell.
    if (thieves_home > 0 && !r.spell_flags[kFog] && can_cast(kFog)) {
        add(out, CounselKind::THICK_FOG, TR("Hustá mlha tento tah nechrání Tvé zloděje doma."),
            fill(TR("Hustá mlha posílí na tento tah Tvé zloděje doma o 16 procent proti nepřátelským "
                    "zlodějům. Stojí %1$s magie a naděje mágů na úspěch je přibližně %2$s "
                    "ze sta. Sešli ji na obrazovce Akce."),
                 {n(spell_cost(kFog)), n(session().mage_success_estimate)}));
    }

    if (r.army.get(SHIPS).count == 0) {
        add(out, CounselKind::FLEET, TR("Nemáš lodě: nepřátelské loďstvo se nesetká s odporem."),
            TR("Nepřátelské loďstvo napadá Tvé lodě a pobřeží a dobývá ostrovy; postaví se mu jen Tvé lodě, "
               "které posilují majáky. Lodě se verbují na obrazovce Armáda, když máš přístavy a stavitele "
               "lodí."));
    }

    const Quantity towers = r.buildings.count(TOWERS);
    // Towers multiply the strength of soldiers, so they are advised only when there are some to
    // strengthen.
    if (towers == 0 && (knights > 0 || cavalry > 0)) {
        add(out, CounselKind::TOWERS, TR("Nemáš obranné věže: Tví vojáci se brání bez nich."),
            TR("Obranné věže násobí sílu rytířů až pětkrát a těžké jízdy až dvakrát, podle toho, kolik věží "
               "připadá na vojáky. Postav je na obrazovce Budovy."));
    }

    // Asked only when ships exist, for the same reason as the towers.
    if (r.buildings.count(LIGHTHOUSES) == 0 && r.army.get(SHIPS).count > 0) {
        add(out, CounselKind::LIGHTHOUSES, TR("Nemáš majáky: Tvé lodě se brání bez nich."),
            TR("Majáky posilují Tvé loďstvo až dvakrát, podle toho, kolik majáků připadá na lodě. Postav je "
               "na obrazovce Budovy."));
    }
}

// The spies' count read from the turn's news, kept while the news stay the same, since the game menu
// asks for counsel at every drawing.
struct SpiedCache {
    // False until the first count is stored, so the empty fields below are never taken for a
    // match.
    bool valid = false;
    std::string path;
    const void* unwritten = nullptr;
    // Size and write time together tell whether the news file has changed since it was counted.
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    // -1 says that the news hold no successful spy report, which is an answer worth keeping like
    // any other.
    Quantity points = -1;
};
SpiedCache g_spied;

// Reads the number at the start of the text and ignores what follows it, so "12x" gives 12. Text
// without a leading number, a negative value and one too large for Quantity all give 0 instead of
// an error.
Quantity to_quantity(const std::string& s) {
    Quantity v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && v > 0 ? v : 0;
}

// Takes the largest report, not the sum, since several reports may describe the same army: 300 +
// 200 and 400 + 50 give 500. The result is -1 when no record matches, while a matching record with
// unreadable points counts as 0.
Quantity count_spied(const std::vector<news_fields>& records) {
    const std::string_view key = kActionKindTable[static_cast<std::size_t>(SPY_ARM)].report_key;
    Quantity most = -1;
    // The player's report: key, side 0, success 1, the two losses, then the riders' and goblins' points.
    for (const news_fields& f : records)
        if (f.size() >= 7 && f[0] == key && f[1] == "0" && f[2] == "1")
            most = std::max(most, sat_add(to_quantity(f[5]), to_quantity(f[6])));
    return most;
}

}  // namespace

// News not yet written to the file take precedence and are counted afresh at each call, without
// touching the cache. Otherwise the file is used, and counted again only when its path, size or
// write time differs from the stored one.
Quantity spied_enemy_army() {
    const std::vector<news_fields>* unwritten = unwritten_turn_news();
    if (unwritten) return count_spied(*unwritten);
    const std::string path = news_path();
    // The error_code overloads make a missing news file an ordinary case: it gives -1, the same as
    // no report, and no exception leaves the function.
    std::error_code e1, e2;
    const std::uintmax_t size = std::filesystem::file_size(path, e1);
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, e2);
    if (e1 || e2) return -1;
    SpiedCache& c = g_spied;
    if (!c.valid || c.path != path || c.unwritten != unwritten || c.size != size || c.written != written) {
        // The size and time were taken before the reading. If the file changes in between, the
        // stored pair is already out of date and the next call counts again.
        c = SpiedCache{true, path, unwritten, size, written, count_spied(read_news_records())};
    }
    return c.points;
}

// True during war, and also in the last turns of peace, while fewer than kWarWarningTurns remain;
// with exactly that many left it is still false.
bool war_is_near() {
    const Realm& r = realm();
    return !r.peace || peace_turns_left(r.turn) < kWarWarningTurns;
}

// Exactly enough is not short: a stock of 50 and 30 made cover a need of 80.
bool FoodOutlook::short_even_with_stock() const {
    return sat_add(stock, made) < need;
}

// Leaves the stock out, so it can be true while nobody goes hungry yet: 30 made against a need of
// 80 is short here, even with 50 in stock.
bool FoodOutlook::short_of_making() const {
    return made < need;
}

// An upper bound from the numbers of workers alone; raw goods in stock are not looked at.
FoodOutlook food_outlook() {
    const People& p = realm_people();
    FoodOutlook o;
    // Two separate chains are added. 10 farmers, 8 millers and 12 bakers give 8; 3 fishermen and 4
    // hunters make 7, which 5 butchers and 6 cooks limit to 5; together that is 13.
    o.made = sat_add(min3(p.get(FARMERS), p.get(MILLERS), p.get(BAKERS)),
                     min3(sat_add(p.get(FISHERMEN), p.get(HUNTERS)), p.get(BUTCHERS), p.get(COOKS)));
    o.need = sat_add(dragon_food_need(), realm_army().food_need());
    o.stock = realm_goods().get(FOOD);
    return o;
}

GoldOutlook gold_outlook() {
    const People& p = realm_people();
    GoldOutlook o;
    // The weakest trade decides here too: 3 gold diggers, 2 alchemists and 5 goldsmiths give 48,
    // 32 and 80, so 32.
    o.made = min3(sat_mul(16, p.get(GOLD_DIGGERS)), sat_mul(16, p.get(ALCHEMISTS)),
                  sat_mul(16, p.get(GOLDSMITHS)));
    o.wages = realm_army().wages();
    o.stock = realm_goods().get(GOLD);
    return o;
}

// Each group is floored at 0 before adding, because spare room of one sort does not house the
// other. With 5 young in 3 lairs and 1 old in 4 dens, 2 are homeless although there are 7 places
// for 6 dragons.
Quantity DragonRoom::homeless() const {
    return sat_add(std::max<Quantity>(0, sat_sub(young, lairs)), std::max<Quantity>(0, sat_sub(old, dens)));
}

DragonRoom dragon_room() {
    const Dragons& d = realm_dragons();
    DragonRoom room;
    // Starts at 1 because eggs need no room. Stages 1 to 3 go to the lairs' side and the later
    // ones to the dens'; a negative count adds nothing.
    for (int s = 1; s < kDragonStages; ++s)
        (s <= 3 ? room.young : room.old) += std::max<std::int32_t>(0, d.get(s));
    room.lairs = std::max<Quantity>(0, realm_buildings().count(LAIRS));
    room.dens = std::max<Quantity>(0, realm_buildings().count(DENS));
    return room;
}

std::vector<Counsel> counsel() {
    std::vector<Counsel> out;
    const Realm& r = realm();
    const bool war = war_is_near();
    // In settled peace the whole military part is skipped, including the look at the spies' news.
    if (war) war_counsel(out);

    const FoodOutlook food = food_outlook();
    if (food.short_even_with_stock()) {
        // Positive whenever the test above holds, as it uses the same sum: a need of 100 with 50
        // in stock and 30 made lacks 20.
        const Quantity missing = sat_sub(food.need, sat_add(food.stock, food.made));
        add(out, CounselKind::FOOD, fill(TR("Jídlo na příští tah nevystačí: chybí %s."), {n(missing)}),
            fill(TR("Draci a vojsko snědí %1$s jídla; v zásobě je %2$s a pekaři s kuchaři udělají nanejvýš "
                    "%3$s. Kdo se nenají, zemře, hladoví draci nejdřív. Vyuč farmáře, mlynáře a pekaře na "
                    "obrazovce Profese."),
                 {n(food.need), n(food.stock), n(food.made)}));
    }

    const DragonRoom room = dragon_room();
    if (const Quantity homeless = room.homeless(); homeless > 0) {
        add(out, CounselKind::DRAGON_ROOM,
            fill(TRN(homeless, "%s drak nemá kde bydlet a na konci tahu zemře.",
                     "%s draci nemají kde bydlet a na konci tahu zemřou.",
                     "%s draků nemá kde bydlet a na konci tahu zemřou."),
                 {n(homeless)}),
            fill(
                TR("Každý dračí pelíšek pojme jednoho draka 1. až 3. stupně a každé dračí doupě jednoho "
                   "draka "
                   "4. až 7. stupně; vejce místo nepotřebují. Máš %1$s pelíšků pro %2$s mladých draků a %3$s "
                   "doupat pro %4$s starších. Postav je na obrazovce Budovy."),
                {n(room.lairs), n(room.young), n(room.dens), n(room.old)}));
    }

    const GoldOutlook gold = gold_outlook();
    if (gold.short_of_stock()) {
        // What will be made this turn is left out, because the wages are paid before anything is
        // produced.
        const Quantity missing = sat_sub(gold.wages, gold.stock);
        add(out, CounselKind::GOLD,
            fill(
                TRN(missing, "Zlato na žold nevystačí: chybí %s zlatý.",
                    "Zlato na žold nevystačí: chybí %s zlaté.", "Zlato na žold nevystačí: chybí %s zlatých."),
                {n(missing)}),
            fill(TR("Žold vojska činí %1$s zlatých a vyplácí se dřív, než se cokoli vyrobí; v pokladně je "
                    "%2$s. "
                    "Nezaplacení vojáci dezertují. Vyuč zlatokopy, alchymisty a zlatníky na obrazovce "
                    "Profese."),
                 {n(gold.wages), n(gold.stock)}));
    }

    // A negative number of free workshops means more employed people than places; the subtraction
    // turns -3 into 3. Zero or more gives no counsel.
    if (const Quantity over = sat_sub(0, free_workshops()); over > 0) {
        add(out, CounselKind::WORKSHOPS,
            fill(TRN(over, "Na %s vyučeného člověka už nezbývá dílna.",
                     "Na %s vyučené lidi už nezbývají dílny.", "Na %s vyučených lidí už nezbývají dílny."),
                 {n(over)}),
            fill(TR("Každý zaměstnaný potřebuje místo v dílně. Máš %1$s dílen a %2$s zaměstnaných; na konci "
                    "tahu se ti, na které místo nezbude, vrátí mezi lidi bez práce. Postav dílny na "
                    "obrazovce Budovy."),
                 {n(r.buildings.count(WORKSHOPS)), n(r.people.employed())}));
    }

    // Raised when even the cheapest building costs more work than is left. A budget equal to that
    // cost still allows one building, and if some building needs no masons' work, a budget of 0
    // stays silent.
    if (const Quantity least = cheapest_masons(); r.masons_budget.get() < least) {
        add(out, CounselKind::MASONS,
            TR("Práce zedníků je na tento tah vyčerpána: do příštího tahu nic nepostavíš."),
            fill(TR("Zedníci mají na každý tah tolik práce, kolik jich je (%1$s). Zbývá %2$s a nejlevnější "
                    "stavba jí potřebuje %3$s. Vyuč další zedníky na obrazovce Profese."),
                 {n(r.people.get(MASONS)), n(r.masons_budget.get()), n(least)}));
    }

    // The military pieces were appended first but need not come first: counsel about gold moves
    // ahead of counsel about the land army, because its kind is smaller.
    std::stable_sort(out.begin(), out.end(),
                     [](const Counsel& a, const Counsel& b) { return a.kind < b.kind; });
    return out;
}

}  // namespace kesh
