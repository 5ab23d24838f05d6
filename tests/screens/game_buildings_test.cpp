// SPDX-License-Identifier: GPL-3.0-or-later
// The buildings screen: cost cells for build_amount, the castle row, the masons and the hidden buttons.
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh::testing {
namespace {

// Checks the buildings screen by setting stocks, masons and the amount, redrawing, and then
// reading button regions and the colour of the cost cells, or pressing a button and comparing
// counts and stocks. SetUp gives every building but the castle one price, 10 wood, 10 stone and 1
// mason, against stocks of 100, 100 and 10, so ten buildings use up all three at once. The helpers
// do not draw: they read the regions and pixels of the last redraw, so a test must redraw after
// each change.
class BuildingsTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        for (BuildingType b : indices(BUILDING_COUNT))
            if (b != CASTLE) realm_buildings().set_costs(b, 10, 10, 1);
        realm_buildings().set_count(CASTLE, 0);  // the next level costs 8 wood, 16 stone, 2 masons
        realm_goods().set(WOOD, 100);
        realm_goods().set(STONE, 100);
        realm().masons_budget.set(10);
        enter(BUILDINGS);
    }
    static bool shown(const click_region& r) { return r.x != -2; }
    bool build_shown(BuildingType b) {
        return shown(regions()[static_cast<std::size_t>(buildings_regions::build_button(b))]);
    }
    bool bulk_shown(BuildingType b) {
        return shown(regions()[static_cast<std::size_t>(buildings_regions::build_max_button(b))]);
    }
    // Whether cost cell i (wood for even i, stone for odd) or, for i 16 and 17, a stock cell is red 255.
    bool cost_red(int i) {
        // Repeats the screen's own column layout, since heading widths depend on the font. The
        // space left by the four headings makes four gaps, with half a gap before the first
        // column.
        TTF_Font* f = assets().font_large;
        const int S = text_width(f, "Stavební cena"), Z = text_width(f, "Zedníci"),
                  T = text_width(f, "Stojí"), V = text_width(f, "Stavět");
        const int G = (527 - (S + Z + T + V)) / 4;
        const int pw = assets().res[WOOD]->w;
        int x = (i - 16) * 96 + 424, y = 8;
        // Cells go two to a building, so i / 2 is the row and i % 2 picks wood or stone. Cell 5 is
        // the stone of row 2, at y = 3 * 49 + 60 = 207. Cells 16 and 17 keep the position in the
        // top line, 96 pixels apart.
        if (i < 16) {
            x = G / 2 + 224 + S / 4 + (i % 2) * (S / 2) - pw / 2;
            y = (i / 2 + 1) * 49 + 60;
        }
        return has_colour(x, y, pw, assets().res[WOOD]->h, kHoverRed);
    }
};

// Amounts 10 and 11 lie on the two sides of what can be paid: ten houses cost exactly the 100 wood
// and 100 stone in stock, eleven would cost 110. A short amount reddens the costs and hides the
// single button, while the bulk button stays as long as one house is payable.
TEST_F(BuildingsTest, CostsForTheAmountAndTheButtonsTheyAllow) {
    session().build_amount = 10;
    ASSERT_EQ(redraw(), 0);
    ASSERT_EQ(regions().size(), 20u);
    EXPECT_FALSE(cost_red(0));
    EXPECT_FALSE(cost_red(1));
    EXPECT_TRUE(build_shown(HOUSES));
    EXPECT_TRUE(bulk_shown(HOUSES));

    session().build_amount = 11;
    redraw();
    EXPECT_TRUE(cost_red(0));
    EXPECT_TRUE(cost_red(1));
    EXPECT_FALSE(build_shown(HOUSES));
    EXPECT_TRUE(bulk_shown(HOUSES));
    EXPECT_FALSE(cost_red(16));
    EXPECT_FALSE(cost_red(17));

    // The bulk button builds what can be paid: ten houses.
    const Quantity houses = realm_buildings().count(HOUSES);
    EXPECT_EQ(press_region(buildings_regions::build_max_button(HOUSES)), 0);
    EXPECT_EQ(realm_buildings().count(HOUSES), houses + 10);
    redraw();
    // Nothing is left: every cost is short, the stocks at the top stay black.
    EXPECT_FALSE(bulk_shown(HOUSES));
    EXPECT_FALSE(cost_red(16));
    EXPECT_FALSE(cost_red(17));
}

TEST_F(BuildingsTest, BuildButtonBuildsTheAmount) {
    session().build_amount = 3;
    redraw();
    const Quantity towers = realm_buildings().count(TOWERS);
    EXPECT_EQ(press_region(buildings_regions::build_button(TOWERS)), 0);
    EXPECT_EQ(realm_buildings().count(TOWERS), towers + 3);
    // Three towers at 10 wood and 1 mason each: 100 - 30 = 70 wood and 10 - 3 = 7 masons.
    EXPECT_EQ(realm_goods().get(WOOD), 70);
    EXPECT_EQ(realm().masons_budget.get(), 7);
}

TEST_F(BuildingsTest, NoMasonsLeft) {
    realm().masons_budget.set(0);
    // A price without masons is the control case: with none left, only the lairs can still be
    // built, so the buttons are hidden for lack of masons and not of wood or stone.
    realm_buildings().set_costs(LAIRS, 10, 10, 0);
    redraw();
    for (BuildingType b : indices(BUILDING_COUNT)) {
        const bool free_of_masons = b == LAIRS;
        EXPECT_EQ(build_shown(b), free_of_masons) << b;
        EXPECT_EQ(bulk_shown(b), free_of_masons) << b;
    }
}

// The castle is raised one level at a time, so its costs and buttons must ignore the amount. The
// stocks are set to the exact price of the first level, which stays the same through the loop
// because nothing is built there.
TEST_F(BuildingsTest, CastleRowIsForOneLevel) {
    for (Quantity amount : {Quantity{1}, Quantity{50}}) {
        session().build_amount = amount;
        realm_goods().set(WOOD, 8);
        realm_goods().set(STONE, 16);
        realm().masons_budget.set(2);
        redraw();
        EXPECT_FALSE(cost_red(4)) << amount;
        EXPECT_FALSE(cost_red(5)) << amount;
        EXPECT_TRUE(build_shown(CASTLE)) << amount;
        EXPECT_TRUE(bulk_shown(CASTLE)) << amount;
        // The 8 wood that pay for the castle level do not reach the 10 a house costs.
        EXPECT_FALSE(build_shown(HOUSES)) << amount;
        realm_goods().set(WOOD, 7);
        redraw();
        EXPECT_TRUE(cost_red(4)) << amount;
        EXPECT_FALSE(build_shown(CASTLE)) << amount;
        EXPECT_FALSE(bulk_shown(CASTLE)) << amount;
    }
    realm_goods().set(WOOD, 8);
    session().build_amount = 50;
    redraw();
    EXPECT_EQ(press_region(buildings_regions::build_button(CASTLE)), 0);
    // One level in spite of the amount of 50.
    EXPECT_EQ(realm_buildings().count(CASTLE), 1);
}

TEST_F(BuildingsTest, TypedInAmountZeroIsNeverShort) {
    realm_goods().set(WOOD, 0);
    redraw();
    press_region(buildings_regions::AMOUNT);
    // Opening the entry clears the amount to 0. Nothing is then being asked for, so the cost is 0
    // and even an empty wood stock covers it.
    EXPECT_EQ(session().build_amount, 0);
    redraw();
    EXPECT_FALSE(cost_red(0));
    // The press on a button only ends the entry.
    const Quantity houses = realm_buildings().count(HOUSES);
    press_region(buildings_regions::build_button(HOUSES));
    EXPECT_EQ(realm_buildings().count(HOUSES), houses);
    // An entry left at 0 ends as 1, so the amount is usable again afterwards.
    EXPECT_EQ(session().build_amount, 1);
}

TEST_F(BuildingsTest, CountsAreBlue) {
    realm_buildings().set_count(PORTS, 42);
    redraw();
    TTF_Font* f = assets().font_large;
    const int S = text_width(f, "Stavební cena"), Z = text_width(f, "Zedníci"), T = text_width(f, "Stojí"),
              V = text_width(f, "Stavět");
    const int G = (527 - (S + Z + T + V)) / 4;
    // Start of the "Stojí" column: two headings lie before it, with half a gap and two full gaps,
    // which makes 5 * G / 2.
    const int x = 5 * G / 2 + 224 + S + Z;
    EXPECT_TRUE(has_colour(x, (PORTS + 1) * 49 + 60, T, 40, kBlue));
}

TEST_F(BuildingsTest, ButtonsStandInTheStavetColumn) {
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 20u);
    TTF_Font* f = assets().font_large;
    const int S = text_width(f, "Stavební cena"), Z = text_width(f, "Zedníci"), T = text_width(f, "Stojí"),
              V = text_width(f, "Stavět");
    const int G = (527 - (S + Z + T + V)) / 4;
    // Middle of the "Stavět" column, after three headings, half a gap and three full gaps. The
    // product is taken before halving, so an odd G loses at most half a pixel.
    const int middle = 7 * G / 2 + 224 + S + Z + T + V / 2;
    const SDL_Surface* one = assets().build;
    const SDL_Surface* bulk = assets().multibuild;
    for (BuildingType b : indices(BUILDING_COUNT)) {
        const click_region& r = rs[static_cast<std::size_t>(buildings_regions::build_button(b))];
        const click_region& m = rs[static_cast<std::size_t>(buildings_regions::build_max_button(b))];
        const int y = (b + 1) * 49 + 60;
        EXPECT_EQ(r.x, middle - one->w) << b;
        EXPECT_EQ(r.y, y) << b;
        EXPECT_EQ(r.w, one->w) << b;
        EXPECT_EQ(r.h, one->h) << b;
        EXPECT_EQ(m.x, middle) << b;
        EXPECT_EQ(m.y, y) << b;
        // Here the bulk button is registered with the size of its own picture, so the two widths
        // are checked separately.
        EXPECT_EQ(m.w, bulk->w) << b;
        EXPECT_EQ(m.h, bulk->h) << b;
    }
    EXPECT_EQ(rs[buildings_regions::AMOUNT].x, text_width(f, "Kolik") + 32);
    EXPECT_EQ(rs[buildings_regions::AMOUNT].y, 8);
}

}  // namespace
}  // namespace kesh::testing
