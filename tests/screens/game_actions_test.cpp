// SPDX-License-Identifier: GPL-3.0-or-later
// The actions screen: which buttons show for the units, magic, spells and islands the realm has, the
// information lines, and what its buttons queue.
#include <string>
#include <vector>

#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/orders.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh::testing {
namespace {

namespace R = actions_regions;

class ActionsTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        set_units(KNIGHTS, 10, 0);
        set_units(HEAVY_CAVALRY, 10, 0);
        set_units(THIEVES, 10, 0);
        set_units(SHIPS, 10, 0);
        set_units(SHADOWS, 0, 0);
        realm_goods().set(MAGIC, 100);
        enter(ACTIONS);
    }
    static void set_units(UnitType u, Quantity count, Quantity busy) {
        unit_row row = realm_army().get(u);
        row.count = count;
        row.busy = busy;
        realm_army().set(u, row);
    }
    static void set_island(int i, std::int32_t state) {
        island_row row = realm_islands().get(i);
        row.state = state;
        realm_islands().set(i, row);
    }
    std::vector<bool> shown() {
        EXPECT_EQ(redraw(), 0);
        std::vector<bool> v;
        for (const click_region& r : regions())
            v.push_back(r.x != -2);
        EXPECT_EQ(v.size(), static_cast<std::size_t>(R::COUNT));
        return v;
    }
    static std::size_t queued(action_queue q) { return action_queue_of(q).size(); }
};

TEST_F(ActionsTest, ThirtyOneRegionsEveryButtonShownWithUnitsAndMagic) {
    const std::vector<bool> v = shown();
    for (int r = 0; r < R::COUNT; ++r)
        EXPECT_TRUE(v[static_cast<std::size_t>(r)]) << "region " << r;
}

TEST_F(ActionsTest, ThievesButtonsFollowTheFreeThieves) {
    // Ten thieves, four busy, seven asked for: only the bulk buttons remain.
    set_units(THIEVES, 10, 4);
    session().action_amount = 7;
    const std::vector<bool> v = shown();
    for (int j = 0; j < 4; ++j) {
        EXPECT_FALSE(v[static_cast<std::size_t>(R::SPY_ARMY + 2 * j)]) << j;
        EXPECT_TRUE(v[static_cast<std::size_t>(R::SPY_ARMY_ALL + 2 * j)]) << j;
    }
    expect_centred_line(152 - TTF_FontLineSkip(assets().font_small),
                        "Tvému velení podléhá 10 zlodějů. Z nich jsou 4 v akci. Na Tvé rozkazy čeká 6.");

    set_units(THIEVES, 10, 10);
    const std::vector<bool> none = shown();
    for (int r = R::SPY_ARMY; r <= R::KILL_ALL; ++r)
        EXPECT_FALSE(none[static_cast<std::size_t>(r)]) << r;
}

TEST_F(ActionsTest, ThievesAndShipsOrdersQueueTheirDeeds) {
    session().action_amount = 3;
    redraw();
    EXPECT_EQ(press_region(R::STEAL), 0);
    ASSERT_EQ(queued(THIEF_QUEUE), 1u);
    EXPECT_EQ(action_queue_of(THIEF_QUEUE).back().kind, THI_RES);
    EXPECT_EQ(action_queue_of(THIEF_QUEUE).back().count, 3);
    redraw();
    EXPECT_EQ(press_region(R::SPY_ARMY_ALL), 0);
    EXPECT_EQ(action_queue_of(THIEF_QUEUE).back().kind, SPY_ARM);
    EXPECT_EQ(action_queue_of(THIEF_QUEUE).back().count, 7);
    EXPECT_EQ(realm_army().get(THIEVES).busy, 10);

    redraw();
    EXPECT_EQ(press_region(R::CONQUER_JONIN), 0);
    EXPECT_EQ(action_queue_of(FLEET_QUEUE).back().kind, SHI_JON);
    redraw();
    EXPECT_EQ(press_region(R::SEA_BATTLE_ALL), 0);
    EXPECT_EQ(action_queue_of(FLEET_QUEUE).back().kind, SHI_DAM);
    EXPECT_EQ(action_queue_of(FLEET_QUEUE).back().count, 7);
    // Every ship is sent now: the ships' buttons are gone, and the line says so.
    const std::vector<bool> v = shown();
    for (int r = R::SEA_BATTLE; r <= R::CONQUER_LUKLUR_ALL; ++r)
        EXPECT_FALSE(v[static_cast<std::size_t>(r)]) << r;
    expect_centred_line(
        500 - TTF_FontLineSkip(assets().font_small),
        "Ve Tvých výsostných vodách se plaví 10 lodí. 0 z nich stále nedostalo žádné rozkazy.");
}

TEST_F(ActionsTest, SpellsShowWhileTheyCanBePaidAndAreNotCast) {
    // Fog for 10 thieves costs 1; nothing else is castable without magic.
    realm_goods().set(MAGIC, 1);
    set_units(HEAVY_CAVALRY, 100, 0);  // knights + cavalry 110: the banner costs 8
    std::vector<bool> v = shown();
    EXPECT_TRUE(v[R::SPELL_FOG]);
    EXPECT_FALSE(v[R::SPELL_BANNER]);
    EXPECT_TRUE(v[R::SPELL_WIND]);
    EXPECT_TRUE(v[R::SPELL_CANDLES]);  // no shadows: the cost is at least 1

    // A spell already cast: its picture instead of the button, even with magic to spare.
    realm_goods().set(MAGIC, 1000);
    realm().spell_flags[0] = true;
    v = shown();
    EXPECT_FALSE(v[R::SPELL_FOG]);
    EXPECT_TRUE(v[R::SPELL_BANNER]);
    // The cast picture stands where the button would: the spot shows neither the button nor the bare
    // background of a spell that cannot be paid.
    const Assets& a = assets();
    const int L32 = TTF_FontLineSkip(a.font_large);
    const int x = 16 + text_width(a.font_large, "Hustá mlha") / 2 - a.magic->w / 2;
    auto spot = [&] {
        redraw();
        std::vector<Uint8> v;
        for (int dy = 0; dy < a.casted->h; ++dy)
            for (int dx = 0; dx < a.casted->w; ++dx) {
                const SDL_Color c = pixel(x + dx, 177 + L32 + dy);
                v.insert(v.end(), {c.r, c.g, c.b});
            }
        return v;
    };
    const std::vector<Uint8> cast = spot();
    realm().spell_flags[0] = false;
    const std::vector<Uint8> button = spot();
    realm_goods().set(MAGIC, 0);
    const std::vector<Uint8> bare = spot();
    EXPECT_NE(cast, button);
    EXPECT_NE(cast, bare);
}

TEST_F(ActionsTest, CastingPaysAndSetsTheFlagOnASuccessfulRoll) {
    realm_people().set(MAGES, 100);
    realm_people().set(UNEMPLOYED, 0);
    redraw();
    rng_script({0});  // the mages' roll succeeds
    EXPECT_EQ(press_region(R::SPELL_WIND), 0);
    EXPECT_EQ(realm_goods().get(MAGIC), 99);
    EXPECT_TRUE(realm().spell_flags[2]);
    EXPECT_FALSE(shown()[R::SPELL_WIND]);
    rng_script({99});  // it fails: the magic is spent, the spell can be tried again
    EXPECT_EQ(press_region(R::SPELL_CANDLES), 0);
    EXPECT_EQ(realm_goods().get(MAGIC), 98);
    EXPECT_FALSE(realm().spell_flags[3]);
    EXPECT_TRUE(shown()[R::SPELL_CANDLES]);
}

TEST_F(ActionsTest, TheAttackIsGatheredAndSent) {
    session().action_amount = 5;
    redraw();
    EXPECT_EQ(press_region(R::ADD_KNIGHTS), 0);
    redraw();
    EXPECT_EQ(press_region(R::ADD_KNIGHTS), 0);
    EXPECT_EQ(pending_attack().knights, 10);
    // Ten knights, all in the attack: both knights' buttons hidden, the line still offers all ten.
    std::vector<bool> v = shown();
    EXPECT_FALSE(v[R::ADD_KNIGHTS]);
    EXPECT_FALSE(v[R::ADD_ALL_KNIGHTS]);
    EXPECT_TRUE(v[R::ADD_CAVALRY]);
    EXPECT_TRUE(v[R::ATTACK]);
    expect_centred_line(357 - TTF_FontLineSkip(assets().font_small),
                        "Máš 10 rytířů. Těžká jízda má 10 jezdců. Volných z nich: rytířů 10, jezdců 10.");

    EXPECT_EQ(press_region(R::ADD_ALL_CAVALRY), 0);
    redraw();
    EXPECT_EQ(press_region(R::ATTACK), 0);
    ASSERT_EQ(queued(ARMY_QUEUE), 1u);
    const kesh_action& attack = action_queue_of(ARMY_QUEUE).back();
    EXPECT_EQ(attack.count, 10);
    EXPECT_EQ(attack.second_count, 10);
    EXPECT_EQ(pending_attack().knights, 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 10);
    v = shown();
    EXPECT_TRUE(v[R::ATTACK]);  // never hidden
    EXPECT_FALSE(v[R::ADD_ALL_CAVALRY]);
}

TEST_F(ActionsTest, EnteringAgainEmptiesThePendingAttack) {
    redraw();
    EXPECT_EQ(press_region(R::ADD_ALL_KNIGHTS), 0);
    EXPECT_EQ(pending_attack().knights, 10);
    redraw();
    EXPECT_EQ(press_region(R::BACK), 0);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    enter(ACTIONS);
    EXPECT_EQ(pending_attack().knights, 0);
    EXPECT_EQ(pending_attack_strength(), 0);
    EXPECT_TRUE(shown()[R::ADD_KNIGHTS]);
}

TEST_F(ActionsTest, IslandsByHolder) {
    const SDL_Color blue{0, 0, 255, 0}, idle{128, 0, 0, 0}, hot{255, 0, 0, 0};
    set_island(0, 0);  // the realm's
    set_island(1, 1);  // free
    set_island(2, 2);  // the enemy's
    const std::vector<bool> v = shown();
    EXPECT_FALSE(v[R::CONQUER_JANIA]);
    EXPECT_FALSE(v[R::CONQUER_JANIA_ALL]);
    for (int r = R::CONQUER_ELISEA; r <= R::CONQUER_LUKLUR_ALL; ++r)
        EXPECT_TRUE(v[static_cast<std::size_t>(r)]) << r;

    const Assets& a = assets();
    const int L32 = TTF_FontLineSkip(a.font_large);
    const int X1 = 16 + text_width(a.font_large, "Lodní bitva") + 32;
    struct Name {
        int i;
        const char* text;
        SDL_Color colour;
    } names[] = {{0, "Jania", blue}, {1, "Elisea", idle}, {2, "Jonín", hot}, {3, "Luk'lur", idle}};
    for (const Name& n : names) {
        const int c = n.i % 2, q = n.i / 2;
        const int x = X1 + 32 + (c * (768 - X1 - 48)) / 2;
        const int y = ((q + 11) * 448) / 13 + 40;
        EXPECT_TRUE(has_colour(x, y, text_width(a.font_large, n.text), L32, n.colour)) << n.i;
    }
    // The realm's island flies its flag where the buttons would stand.
    const int flag_x = 768 - 32 - ((768 - X1 - 32)) / 2 - (3 * a.ship->w) / 2;
    bool flag = false;
    for (int dx = 0; dx < a.lightflag->w && !flag; ++dx)
        for (int dy = 0; dy < a.lightflag->h && !flag; ++dy) {
            const SDL_Color p = pixel(flag_x + dx, 419 + dy);
            flag = p.r > 200 && p.g < 80 && p.b < 80;  // the flag's red heart
        }
    EXPECT_TRUE(flag);
}

TEST_F(ActionsTest, NumberEntrySetsTheAmount) {
    redraw();
    EXPECT_EQ(press_region(R::AMOUNT), 0);
    key(SDLK_4);
    key(SDLK_2);
    EXPECT_EQ(session().action_amount, 42);
    press(5, 500);  // anywhere: the entry ends
    EXPECT_FALSE(input().number_entry_active);
    redraw();
    EXPECT_EQ(press_region(R::PLUS), 0);
    EXPECT_EQ(session().action_amount, 42 * session().action_step);
}

}  // namespace
}  // namespace kesh::testing
