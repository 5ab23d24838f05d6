// SPDX-License-Identifier: GPL-3.0-or-later
// The army screen: recruit buttons against costs and budgets, the budget and balance lines, the growth
// switch and the dragon stages.
#include <algorithm>
#include <string>

#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh::testing {
namespace {

// Drives the army screen through the fixture: each test changes the realm or the session, redraws,
// then checks click regions, pixels or text lines, or presses a region and reads the realm back.
// SetUp levels the ground first, with unit costs of one and stocks and budgets of 100, so that a
// single changed figure decides an outcome. State lives in the shared realm and session, not in
// the fixture, and a change shows on the screen only after a redraw, which shown() does itself.
class ArmyTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        // Uniform prices make the limits easy to work out: with 100 of everything, 100 units can
        // be paid for and 101 cannot. Zero mercenary pay and zero counts keep wages and food out
        // of the way until a test sets them.
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row c = realm_army().get(u);
            c.people = 1;
            c.weapons = 1;
            c.gold = 1;
            c.wood = 1;
            c.castle = 1;
            c.mercenary = 0;
            realm_army().set_costs(u, c);
            c.count = 0;
            c.busy = 0;
            realm_army().set(u, c);
        }
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, 0);
        realm_people().set(UNEMPLOYED, 100);
        for (Good g : {WEAPONS, GOLD, WOOD, FOOD})
            realm_goods().set(g, 100);
        realm().castle_budget.set(100);
        realm().shipyard_budget.set(100);
        enter(ARMY);
    }
    // Gives one flag per region in registration order. A hidden button keeps its slot and is
    // marked by x = -2, so the region constants stay valid as indices whatever is hidden.
    std::vector<bool> shown() {
        redraw();
        std::vector<bool> v;
        for (const click_region& r : regions())
            v.push_back(r.x != -2);
        return v;
    }
};

TEST_F(ArmyTest, ThirteenRegionsAndShadowsNeverGetButtons) {
    const auto v = shown();
    ASSERT_EQ(v.size(), 13u);
    for (bool b : v)
        EXPECT_TRUE(b);
    // Two presses are needed to prove that the switch toggles: the first turns growth on, the
    // second turns it off again.
    EXPECT_EQ(press_region(army_regions::GROWTH_SWITCH), 0);
    EXPECT_TRUE(realm().dragon_growth_enabled);
    redraw();
    EXPECT_EQ(press_region(army_regions::GROWTH_SWITCH), 0);
    EXPECT_FALSE(realm().dragon_growth_enabled);
}

// The eight flags alternate between the single and the bulk button of a unit. The single one needs
// the whole amount to be payable, the bulk one just a single unit, so an amount of 101 against 100
// weapons hides the single buttons and leaves the bulk ones.
TEST_F(ArmyTest, ButtonsFollowStocksAndBudgets) {
    struct Case {
        const char* what;
        void (*setup)();
        std::vector<bool> buttons;  // RECRUIT_KNIGHTS to RECRUIT_ALL_SHIPS
    } cases[] = {
        {"no training places",
         [] { realm().castle_budget.set(0); },
         {false, false, false, false, false, false, true, true}},
        {"no shipyards",
         [] { realm().shipyard_budget.set(0); },
         {true, true, true, true, true, true, false, false}},
        {"amount above the weapons",
         [] { session().army_amount = 101; },
         {false, true, false, true, false, true, false, true}},
        {"no weapons at all",
         [] { realm_goods().set(WEAPONS, 0); },
         {false, false, false, false, false, false, false, false}},
        {"places for 3, amount 4",
         [] {
             // Three places cannot take four recruits, so the single buttons of the castle's units
             // go. Ships draw on the shipyard budget, still 100, and keep both of theirs.
             realm().castle_budget.set(3);
             session().army_amount = 4;
         },
         {false, true, false, true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        // Runs again for each case, because the setups write to the shared realm and session and
        // one case's shortage would otherwise leak into the next.
        SetUp();
        c.setup();
        const auto v = shown();
        ASSERT_EQ(v.size(), 13u) << c.what;
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(v[army_regions::RECRUIT_KNIGHTS + i], c.buttons[i])
                << c.what << ", region " << army_regions::RECRUIT_KNIGHTS + i;
    }
}

TEST_F(ArmyTest, RecruitButtonsRecruit) {
    session().army_amount = 5;
    redraw();
    // Five ships use shipyard places, not castle places, but they also take five each of people,
    // weapons, gold and wood. That leaves 95 of these for the thieves, although the castle still
    // has room for 100.
    EXPECT_EQ(press_region(army_regions::RECRUIT_SHIPS), 0);
    EXPECT_EQ(realm_army().get(SHIPS).count, 5);
    EXPECT_EQ(realm().shipyard_budget.get(), 95);
    EXPECT_EQ(realm().castle_budget.get(), 100);
    redraw();
    EXPECT_EQ(press_region(army_regions::RECRUIT_ALL_THIEVES), 0);  // as many as can be paid: 95 people left
    EXPECT_EQ(realm_army().get(THIEVES).count, 95);
    redraw();
    const auto v = shown();
    // The 95 thieves used up the last people, so even the bulk buttons have nobody to recruit and
    // must be hidden.
    for (std::size_t i = army_regions::RECRUIT_KNIGHTS; i <= army_regions::RECRUIT_ALL_SHIPS; ++i)
        EXPECT_FALSE(v[i]) << i;
}

// The castle's and the ports' lines, their words agreeing with their numbers.
TEST_F(ArmyTest, BudgetLines) {
    // The castle line counts soldiers as a quarter of the budget, rounded down, and thieves as the
    // full budget: 10 gives 2 or 10, 4 gives 1 or 4, 20 gives 5 or 20. The figures 1, 2 to 4, and
    // 5 or more are covered because Czech changes the noun, and in places the verb, between them.
    struct Case {
        Quantity castle, ports;
        const char* castle_line;
        const char* ports_line;
        Quantity castles = 1;
    } cases[] = {
        {0, 0, "Tvůj hrad je moc malý na výcvik dalších vojáků a zlodějů.",
         "Nemáš žádný přístav s dostatkem stavitelů lodí, ve kterém ještě neprobíhá stavba lodě."},
        // Without any castle it is not the castle's size that stops the training.
        {0, 0, "Nemáš hrad, a tak nemůžeš cvičit vojáky ani zloděje.",
         "Nemáš žádný přístav s dostatkem stavitelů lodí, ve kterém ještě neprobíhá stavba lodě.", 0},
        {10, 3,
         "V hradě můžeš vycvičit ještě 2 vojáky. Nebo místo nich 10 zlodějů, pokud na to máš lidi a "
         "suroviny.",
         "Zbývají Ti 3 přístavy s dostatkem stavitelů lodí, které ještě nestaví žádnou loď."},
        {4, 1,
         "V hradě můžeš vycvičit ještě 1 vojáka. Nebo místo nich 4 zloděje, pokud na to máš lidi a suroviny.",
         "Zbývá Ti 1 přístav s dostatkem stavitelů lodí, který ještě nestaví žádnou loď."},
        {20, 5,
         "V hradě můžeš vycvičit ještě 5 vojáků. Nebo místo nich 20 zlodějů, pokud na to máš lidi a "
         "suroviny.",
         "Zbývá Ti 5 přístavů s dostatkem stavitelů lodí, které ještě nestaví žádnou loď."},
    };
    const int L16 = TTF_FontLineSkip(assets().font_small);
    for (const Case& c : cases) {
        realm_buildings().set_count(CASTLE, c.castles);
        realm().castle_budget.set(c.castle);
        realm().shipyard_budget.set(c.ports);
        redraw();
        expect_centred_line(262, c.castle_line);
        expect_centred_line(262 + L16, c.ports_line);
    }
}

// Both balances are tested on their edge: a stock equal to the need is enough, and one less turns
// the line red.
TEST_F(ArmyTest, FoodAndWageBalance) {
    const int L16 = TTF_FontLineSkip(assets().font_small);
    unit_row k = realm_army().get(KNIGHTS);
    k.count = 30;
    realm_army().set(KNIGHTS, k);
    // With the 30 food of the thirty knights this makes the 50 that the line must state. SetUp
    // emptied the other units and stages, so nothing else eats.
    realm_dragons().set(1, 5);  // 20 food
    realm_goods().set(FOOD, 50);
    redraw();
    EXPECT_FALSE(has_colour(0, 463 + L16, 768, L16, kHoverRed));
    expect_centred_line(463 + L16, "Celková spotřeba jídla je tedy 50.");
    realm_goods().set(FOOD, 49);
    redraw();
    EXPECT_TRUE(has_colour(0, 463 + L16, 768, L16, kHoverRed));

    unit_row paid = realm_army().get(KNIGHTS);
    paid.mercenary = 1;
    realm_army().set_costs(KNIGHTS, paid);
    realm_goods().set(GOLD, 29);  // thirty knights draw 30
    redraw();
    // Food is still 49, so its line stays red. The area searched therefore starts one line lower,
    // where only the wages can supply the colour.
    EXPECT_TRUE(has_colour(0, 463 + 2 * L16, 768, 512 - (463 + 2 * L16), kHoverRed));
    realm_goods().set(GOLD, 30);
    redraw();
    EXPECT_FALSE(has_colour(0, 463 + 2 * L16, 768, 512 - (463 + 2 * L16), kHoverRed));
}

TEST_F(ArmyTest, EveryDragonStageShowsItsCount) {
    // Even an empty stage shows its "0"; the top stage's number is blue 252.
    const int L32 = TTF_FontLineSkip(assets().font_large);
    redraw();
    // Stages stand in pairs, odd ones in the right column and even ones in the left. Multiplying
    // before dividing matters for the rounding: stage 2 is on row 9, 9 * 444 / 13 = 307, which
    // gives y = 361, while 9 * (444 / 13) would give 306.
    const int y7 = ((7 / 2 + 8) * 444) / 13 + 54;
    EXPECT_TRUE(has_colour(768 - 32 - 40, y7, 40, L32, SDL_Color{0, 0, 252, 255}));
    const int y2 = ((2 / 2 + 8) * 444) / 13 + 54;
    // The blue deepens with the stage: 72 here and 252 for stage 7 are both 36 times the stage
    // number.
    EXPECT_TRUE(has_colour(368 - 40, y2, 40, L32, SDL_Color{0, 0, 72, 255}));
}

TEST_F(ArmyTest, ButtonsAndTheSwitchWhereTheLayoutPutsThem) {
    const auto v = shown();
    ASSERT_EQ(v.size(), 13u);
    const auto rs = regions();
    TTF_Font* f = assets().font_large;
    const int C = text_width(f, "Cena za jednotku") + 128;
    const int M = text_width(f, "Máš"), R = text_width(f, "Verbuj");
    // The width left over by the three headings is split into three gaps. Half a gap stands before
    // the first column and a full one between columns, hence the 5 * G / 2 on the way to the
    // middle of the third.
    const int G = (564 - C - M - R) / 3;
    const int middle = C + 188 + M + R / 2 + 5 * G / 2;
    const SDL_Surface* arm = assets().arm;
    for (int r = 3; r <= 6; ++r) {
        const int y = ((r - 2) * 444) / 13 + 54;
        const click_region& one = rs[static_cast<std::size_t>(army_regions::recruit_button(UnitType{r - 3}))];
        const click_region& bulk =
            rs[static_cast<std::size_t>(army_regions::recruit_all_button(UnitType{r - 3}))];
        // The pair meets at the middle of the column: the single button ends where the bulk one
        // begins.
        EXPECT_EQ(one.x, middle - arm->w) << r;
        EXPECT_EQ(one.y, y) << r;
        EXPECT_EQ(bulk.x, middle) << r;
        EXPECT_EQ(bulk.y, y) << r;
        // The bulk button is registered with the size of the single one.
        for (const click_region* c : {&one, &bulk}) {
            EXPECT_EQ(c->w, arm->w) << r;
            EXPECT_EQ(c->h, arm->h) << r;
        }
    }
    // The switch has the size of its "on" picture whichever is shown.
    const click_region& sw = rs[army_regions::GROWTH_SWITCH];
    EXPECT_EQ(sw.x, 384 + 16 + text_width(f, "Draci") / 2);
    EXPECT_EQ(sw.y, 298);
    EXPECT_EQ(sw.w, assets().dragroe->w);
    EXPECT_EQ(sw.h, assets().dragroe->h);
    EXPECT_EQ(rs[army_regions::AMOUNT].x, text_width(f, "Kolik") + 32);
}

}  // namespace
}  // namespace kesh::testing
