// SPDX-License-Identifier: GPL-3.0-or-later
// The turn's account: changes of the realm and the lines they give, in both languages, and the account of
// a real turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/language.h"
#include "realm/realm.h"
#include "test_support.h"
#include "turn/account.h"
#include "turn/turn.h"

namespace kesh {
namespace {

// Checks the lines that a turn's ledger gives. The ledger holds the realm before and after the
// turn and the goods at the steps between; quiet() fills them all from one new game, so that
// nothing differs. A test then changes single fields, turn_account() makes lines of the
// differences, and joined() puts them into one text to compare. The last test runs a turn and
// reads the ledger it left. They share one realm, so each sets it anew with new_game().
class Account : public RulesFixture {
  protected:
    // The realm of a new game before and after, with the goods of the steps as they were at the start.
    TurnLedger quiet() {
        new_game();
        TurnLedger l;
        l.start = realm();
        l.before_production = l.after_production = l.after_meals = realm().goods;
        l.end = realm();
        return l;
    }
};

// The tone becomes a mark before the line, so one comparison covers wording, order and tone; an
// account without lines gives an empty text.
std::string joined(const std::vector<AccountLine>& lines) {
    std::string all;
    for (const AccountLine& l : lines)
        all += std::string(l.tone == AccountTone::GOOD  ? "+ "
                           : l.tone == AccountTone::BAD ? "- "
                                                        : "  ") +
               l.text + "\n";
    return all;
}

TEST_F(Account, ChangesOfTheRealmAndTheirLines) {
    struct Case {
        const char* what;
        std::function<void(TurnLedger&)> change;
        const char* lines;  // each with its tone, in UTF-8
    } cases[] = {
        {"nothing changed", [](TurnLedger&) {}, ""},
        {"made and ate",
         [](TurnLedger& l) {
             // The total is 64 + 30 + 4 - 5 - 12 = 81. The flour used up gets no line of its own
             // and shows only there.
             l.after_production.set(FOOD, l.after_production.get(FOOD) + 30);
             l.after_production.set(WEAPONS, l.after_production.get(WEAPONS) + 4);
             l.after_production.set(FLOUR, l.after_production.get(FLOUR) - 5);  // taken by the bakers
             // Each later step is copied from the one before; otherwise the 30 made would be
             // missing again after the meals.
             l.after_meals = l.after_production;
             l.after_meals.set(FOOD, l.after_meals.get(FOOD) - 12);
             l.end.goods = l.after_meals;
         },
         "+ Vyrobeno: zbraně 4, jídlo 30.\n"
         "  Draci a vojsko snědli jídla: 12.\n"
         "+ Zásoby celkem: z 64 na 81.\n"},
        {"wages",
         [](TurnLedger& l) {
             // Wages are the gold gone before production: 50 - 20 = 30. The end still has the new
             // game's goods, without gold, so the total falls from 64 + 50 to 64.
             l.start.goods.set(GOLD, 50);
             l.before_production.set(GOLD, 20);
         },
         "  Vojsko dostalo žold ve zlatě: 30.\n"
         "- Zásoby celkem: z 114 na 64.\n"
         "- Došly zásoby: zlato.\n"},
        {"a night of fire and knives",
         [](TurnLedger& l) {
             l.start.buildings.set_count(WORKSHOPS, 4238);
             unit_row knights = l.start.army.get(KNIGHTS);
             knights.count = 77;
             l.start.army.set(KNIGHTS, knights);
             l.end.buildings.set_count(WORKSHOPS, 0);
             // Dragons are added up over the indices: 1 + 3 = 4.
             l.start.dragons.set(0, 1);
             l.start.dragons.set(2, 3);
             l.end.dragons.set(0, 0);
         },
         "- Ubylo: dílny z 4238 na 0, rytíři z 77 na 0, draci z 4 na 0.\n"},
        {"growth",
         [](TurnLedger& l) {
             l.end.buildings.set_count(HOUSES, l.start.buildings.count(HOUSES) + 2);
             l.end.people.set(UNEMPLOYED, l.start.people.get(UNEMPLOYED) + 60);
             // One dragon passes from index 0 to 1: their number stays the same and gives no line,
             // but the oldest is now another.
             l.end.dragons.set(0, l.start.dragons.get(0) - 1);
             l.end.dragons.set(1, 1);
         },
         "+ Přibylo: lid z 8 na 68, domy z 4 na 6.\n"
         "+ Tvůj nejstarší drak je teď: Dráče.\n"},
        {"stocks that ran out",
         [](TurnLedger& l) {
             // A new game has no flour, so this makes the starting total 64 + 5 = 69, and the
             // unchanged end counts as running out.
             l.start.goods.set(FLOUR, 5);
             l.end.goods.set(STONE, 0);
             l.end.goods.set(WOOD, 0);
         },
         "- Zásoby celkem: z 69 na 32.\n"
         "- Došly zásoby: mouka, kámen, dřevo.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TurnLedger l = quiet();
        c.change(l);
        EXPECT_EQ(joined(turn_account(l)), c.lines);
    }
}

TEST_F(Account, EnglishLines) {
    TurnLedger l = quiet();
    l.start.buildings.set_count(WORKSHOPS, 9);
    l.end.goods.set(STONE, 0);
    ASSERT_TRUE(use_language("en", std::string(KESH_TREE) + "/locale"));
    // The text is made while English is on and kept, so that the language is switched back before
    // a comparison that may fail.
    const std::string lines = joined(turn_account(l));
    use_language("", std::string(KESH_TREE) + "/locale");
    EXPECT_EQ(lines,
              "- Total stocks: from 64 to 48.\n"
              "- Lost: workshops from 9 to 8.\n"
              "- Ran out: stone.\n");
}

// A turn keeps its ledger, and what it made shows; a new game forgets it.
TEST_F(Account, RealTurn) {
    test::InScratchDir scratch;
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    new_game();
    EXPECT_EQ(last_turn_ledger(), nullptr);
    realm_people().set(FARMERS, 4);
    realm_people().set(MILLERS, 3);
    run_turn();
    const TurnLedger* l = last_turn_ledger();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->start.turn, 1);
    EXPECT_EQ(l->end.turn, 2);
    EXPECT_NE(joined(turn_account(*l)).find("+ Vyrobeno: obilí 1, mouka 3."), std::string::npos)
        << joined(turn_account(*l));
    // The ledger is read through l only before this call, which leaves no last turn to ask for.
    new_game();
    EXPECT_EQ(last_turn_ledger(), nullptr);
}

}  // namespace
}  // namespace kesh
