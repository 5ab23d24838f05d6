// SPDX-License-Identifier: GPL-3.0-or-later
// The people screen: which buttons show, the supply colours, the amount box and the training handlers.
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh::testing {
namespace {

// Drives the people screen with known head counts, stocks and workshops. The fixture empties the
// professions and enters the screen; a test then sets the realm, redraws, and reads the result
// from the click regions or from the colours in the window. Regions and pixels show the state at
// the last redraw, so a change to the realm has to be followed by another one before it is
// checked.
class PeopleTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        for (Profession p : indices(PEOPLE_COUNT))
            realm_people().set(p, 0);
        enter(PEOPLE);
    }
    // Workshops for the employed plus `free`.
    static void workshops_free(Quantity free) {
        // Counts from the people employed at the moment of the call, so set the professions first.
        // With 7 employed and `free` at -2 this builds 5 workshops.
        realm_buildings().set_count(WORKSHOPS, realm_people().employed() + free);
    }
    // A hidden button keeps its slot in the list with all four fields at -2, so the indices of the
    // other regions don't shift.
    static bool placeholder(const click_region& r) {
        return r.x == -2 && r.y == -2 && r.h == -2 && r.w == -2;
    }
    // Red component class of profession p's label: 255, 128 or 0.
    int label_red(int p) {
        // Redraws by itself, so callers may change the realm and ask at once.
        redraw();
        const int c = p % 2, r = p / 2;
        // Two columns, filled row by row. For p = 3 this gives c = 1, r = 1, x = 422, y = 94.
        // Multiplying before dividing matters: row 3 lands at 121 + 54, not 3 * 40 + 54.
        const int x = c * ((768 - 32) / 2) + 54, y = (r * 444) / 11 + 54;
        // Only the width of the searched area comes from these words, and p must stay below 8.
        const char* labels[] = {"Havíři",  "Slévači", "Zbrojaři", "Farmáři",
                                "Mlynáři", "Pekaři",  "Rybáři",   "Lovci"};
        const int w = text_width(assets().font_large, labels[p]);
        const int h = TTF_FontLineSkip(assets().font_large);
        // The bright red is looked for first; 0 means that neither red was found, not that black
        // was seen.
        if (has_colour(x, y, w, h, kHoverRed)) return 255;
        if (has_colour(x, y, w, h, kIdleRed)) return 128;
        return 0;
    }
};

TEST_F(PeopleTest, ButtonsShowOnlyWhileTheirCommandCanSucceed) {
    // Training needs both the unemployed and the free workshops to cover the amount; filling needs
    // only one of each.
    struct Case {
        Quantity unemployed, free, amount;
        bool train, fill;
    } cases[] = {
        {5, 3, 4, false, true},  // too few workshops for the amount; filling them still works
        {5, 4, 4, true, true},   {3, 4, 4, false, true},   {5, 0, 1, false, false},
        {0, 5, 1, false, false}, {5, -2, 1, false, false},  // more employed than workshops
    };
    for (const Case& c : cases) {
        realm_people().set(UNEMPLOYED, c.unemployed);
        // Seven employed keep the workshop count positive even in the case with -2 free.
        realm_people().set(FARMERS, 7);
        workshops_free(c.free);
        session().people_amount = c.amount;
        ASSERT_EQ(redraw(), 0);
        const auto rs = regions();
        ASSERT_EQ(rs.size(), 48u);
        for (Profession p : indices<Profession>(kProfessions)) {
            EXPECT_EQ(!placeholder(rs[static_cast<std::size_t>(people_regions::train_button(p))]), c.train)
                << c.unemployed << "/" << c.free;
            EXPECT_EQ(!placeholder(rs[static_cast<std::size_t>(people_regions::fill_button(p))]), c.fill)
                << c.unemployed << "/" << c.free;
        }
        for (int i :
             {people_regions::BACK, people_regions::PLUS, people_regions::MINUS, people_regions::AMOUNT})
            EXPECT_FALSE(placeholder(rs[static_cast<std::size_t>(i)])) << i;
    }
}

TEST_F(PeopleTest, TrainingButtonsMovePeople) {
    realm_people().set(UNEMPLOYED, 10);
    workshops_free(6);
    session().people_amount = 4;
    redraw();
    // Leaves 6 unemployed and 2 free workshops, so the fill below is limited by the workshops.
    EXPECT_EQ(press_region(people_regions::train_button(MASONS)), 0);
    EXPECT_EQ(realm_people().get(MASONS), 4);
    redraw();
    EXPECT_EQ(press_region(people_regions::fill_button(MAGES)), 0);  // the two places left
    EXPECT_EQ(realm_people().get(MAGES), 2);
    EXPECT_EQ(realm_people().get(UNEMPLOYED), 4);
    redraw();
    // Four unemployed would still cover the amount of 4, but no workshop is free.
    EXPECT_TRUE(placeholder(regions()[people_regions::TRAIN]));
}

TEST_F(PeopleTest, SupplyColours) {
    struct Case {
        // Against 10 millers: 4 + 3 falls short, 4 + 6 is just enough with the stock's help, and
        // 10 farmers suffice alone.
        Quantity farmers, grain, millers;
        int red;
    } cases[] = {{4, 3, 10, 255}, {4, 6, 10, 128}, {10, 3, 10, 0}};
    for (const Case& c : cases) {
        realm_people().set(FARMERS, c.farmers);
        realm_people().set(MILLERS, c.millers);
        realm_goods().set(GRAIN, c.grain);
        EXPECT_EQ(label_red(FARMERS), c.red) << c.farmers << " farmers, grain " << c.grain;
    }
    // Nobody consumes the bakers' food: black however many cooks and eaters there are.
    realm_people().set(BAKERS, 0);
    realm_people().set(COOKS, 100);
    EXPECT_EQ(label_red(BAKERS), 0);
    EXPECT_EQ(label_red(ARMOURERS), 0);
}

TEST_F(PeopleTest, FishermenAndHuntersAreJudgedTogether) {
    // Alone the hunters (0 with no game) would fall short of 5 butchers; together with 6 fishermen they do
    // not.
    realm_people().set(FISHERMEN, 6);
    realm_people().set(BUTCHERS, 5);
    EXPECT_EQ(label_red(FISHERMEN), 0);
    EXPECT_EQ(label_red(HUNTERS), 0);
    // Now 6 fishermen need the stocks: 6 + 2 + 2 covers 9, but without the game 6 + 2 does not.
    realm_people().set(BUTCHERS, 9);
    realm_goods().set(FISH, 2);
    realm_goods().set(GAME, 2);
    EXPECT_EQ(label_red(FISHERMEN), 128);
    EXPECT_EQ(label_red(HUNTERS), 128);
    realm_goods().set(GAME, 0);
    EXPECT_EQ(label_red(FISHERMEN), 255);
    EXPECT_EQ(label_red(HUNTERS), 255);
}

TEST_F(PeopleTest, AmountBoxTypedInShowsRed) {
    redraw();
    const auto rs = regions();
    const int K = text_width(assets().font_large, "Kolik");
    // The box is as wide as the largest amount, so the buttons after it stay put whatever number
    // it shows.
    const int N = text_width(assets().font_large, "33554432");
    EXPECT_EQ(rs[people_regions::AMOUNT].x, K + 32);
    EXPECT_EQ(rs[people_regions::AMOUNT].w, N);
    EXPECT_EQ(rs[people_regions::PLUS].x, K + 48 + N);
    EXPECT_EQ(rs[people_regions::PLUS].y, 10);
    EXPECT_EQ(rs[people_regions::MINUS].y, 26);
    const int L = TTF_FontLineSkip(assets().font_large);
    EXPECT_FALSE(has_colour(K + 32, 8, N, L, kHoverRed));

    press_region(people_regions::AMOUNT);
    key(SDLK_3);
    key(SDLK_3);
    EXPECT_EQ(session().people_amount, 33);
    redraw();
    EXPECT_TRUE(has_colour(K + 32, 8, N, L, kHoverRed));
    // A click away from the box ends the typing, and the bright red goes with it.
    press(5, 500);
    redraw();
    EXPECT_FALSE(has_colour(K + 32, 8, N, L, kHoverRed));

    // At the upper limit plus changes nothing, while minus halves.
    session().people_amount = 33554432;
    redraw();
    press_region(people_regions::PLUS);
    EXPECT_EQ(session().people_amount, 33554432);
    press_region(people_regions::MINUS);
    EXPECT_EQ(session().people_amount, 33554432 / 2);
}

TEST_F(PeopleTest, TrainingButtonsBesideTheirRows) {
    // Enough people and workshops to show the buttons; a hidden one would report -2 instead of its
    // place.
    realm_people().set(UNEMPLOYED, 10);
    workshops_free(10);
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 48u);
    const SDL_Surface* one = assets().teachin;
    const SDL_Surface* bulk = assets().teachinmulti;
    for (Profession p : indices<Profession>(kProfessions)) {
        const int c = p % 2, y = (p / 2 * 444) / 11 + 54;
        const click_region& t = rs[static_cast<std::size_t>(people_regions::train_button(p))];
        const click_region& m = rs[static_cast<std::size_t>(people_regions::fill_button(p))];
        // Buttons are aligned by their right edges, whatever the picture's width: 336 and 704 for
        // the single one, 376 and 744 for the bulk one.
        EXPECT_EQ(t.x, 384 - one->w - 48 + c * 368) << p;
        EXPECT_EQ(t.y, y) << p;
        EXPECT_EQ(t.w, one->w) << p;
        EXPECT_EQ(m.x, 384 - bulk->w - 8 + c * 368) << p;
        EXPECT_EQ(m.y, y) << p;
        EXPECT_EQ(m.w, bulk->w) << p;
    }
}

}  // namespace
}  // namespace kesh::testing
