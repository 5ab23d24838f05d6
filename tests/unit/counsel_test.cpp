// SPDX-License-Identifier: GPL-3.0-or-later
// Counsel: which realms give which pieces of counsel, in both languages, and that giving it changes
// nothing: no rule, no file, no draw of the random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/language.h"
#include "common/random.h"
#include "conflict/enemy.h"
#include "conflict/orders.h"
#include "realm/commands.h"
#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "scripted_player.h"
#include "storage/savegame.h"
#include "test_support.h"
#include "turn/counsel.h"
#include "turn/turn.h"

namespace kesh {
namespace {

const std::string kCatalogues = std::string(KESH_TREE) + "/locale";

using K = CounselKind;

class CounselTest : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        realm().player_name.set("Anna");
        realm().realm_name.set("Vale");
        new_game();
        // A new game has no masons and so no masons' work (the first case); the others have some.
        realm().masons_budget.set(100);
    }
    void TearDown() override { use_language("", kCatalogues); }
};

std::vector<K> kinds() {
    std::vector<K> out;
    for (const Counsel& c : counsel())
        out.push_back(c.kind);
    return out;
}

void units(UnitType u, Quantity count, Quantity busy = 0) {
    unit_row row = realm_army().get(u);
    row.count = count;
    row.busy = busy;
    realm_army().set(u, row);
}

// The war is on, and the realm holds everything the war counsel asks for: thieves at home under fog,
// knights and horsemen behind towers, ships with lighthouses.
void defended_at_war() {
    realm().peace = false;
    units(THIEVES, 20);
    units(KNIGHTS, 10);
    units(HEAVY_CAVALRY, 10);
    units(SHIPS, 4);
    realm_buildings().set_count(TOWERS, 2);
    realm_buildings().set_count(LIGHTHOUSES, 1);
    realm().spell_flags[0] = true;
    realm_goods().set(FOOD, 100000);
    realm_goods().set(GOLD, 100000);
}

bool has_czech_letter(const std::string& s) {
    for (const char* l : {"á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š", "ť", "ú", "ů", "ý", "ž"})
        if (s.find(l) != std::string::npos) return true;
    return false;
}

struct Case {
    const char* name;
    std::function<void()> prepare;
    std::vector<K> expected;
};

const Case kCases[] = {
    {"a new game: nobody to build", [] { realm().masons_budget.set(0); }, {K::MASONS}},
    {"a new game with masons' work", [] {}, {}},
    {"a defended realm at war", defended_at_war, {}},
    {"the peace ten turns from its end is still quiet",
     [] { realm().turn = kPeaceEndsAtTurn - 1 - kWarWarningTurns; },
     {}},
    {"a damaged savegame's turn number", [] { realm().turn = std::numeric_limits<Quantity>::min(); }, {}},
    {"the peace nine turns from its end: no defence at all",
     [] { realm().turn = kPeaceEndsAtTurn - kWarWarningTurns; },
     {K::HOME_THIEVES, K::LAND_ARMY, K::FLEET}},
    {"at war, every thief away",
     [] {
         defended_at_war();
         units(THIEVES, 20, 20);
     },
     {K::HOME_THIEVES}},
    {"at war, no fog though the magic pays for it",
     [] {
         defended_at_war();
         realm().spell_flags[0] = false;
         realm_goods().set(MAGIC, 1000);
     },
     {K::THICK_FOG}},
    {"at war, no fog and no magic to cast it",
     [] {
         defended_at_war();
         realm().spell_flags[0] = false;
         realm_goods().set(MAGIC, 0);
     },
     {}},
    {"at war, soldiers without towers, ships without lighthouses",
     [] {
         defended_at_war();
         realm_buildings().set_count(TOWERS, 0);
         realm_buildings().set_count(LIGHTHOUSES, 0);
     },
     {K::TOWERS, K::LIGHTHOUSES}},
    {"food short even with the stock",
     [] {
         realm_goods().set(FOOD, 0);
         realm_dragons().set(3, 1);  // 110 food
         realm_buildings().set_count(LAIRS, 1);
     },
     {K::FOOD}},
    {"dragons without room",
     [] {
         realm_goods().set(FOOD, 100000);
         realm_dragons().set(2, 2);
         realm_dragons().set(5, 1);
         realm_buildings().set_count(LAIRS, 1);
         realm_buildings().set_count(DENS, 0);
     },
     {K::DRAGON_ROOM}},
    {"eggs need no room", [] { realm_dragons().set(0, 5); }, {}},
    {"gold short of the wages",
     [] {
         units(KNIGHTS, 1000);
         realm_goods().set(GOLD, 0);
         realm_goods().set(FOOD, 1000000);
     },
     {K::GOLD}},
    {"more trained than the workshops hold",
     [] { realm_people().set(FARMERS, sat_add(realm_people().get(FARMERS), 3 + free_workshops())); },
     {K::WORKSHOPS}},
    {"the masons' work used up but for a house", [] { realm().masons_budget.set(1); }, {}},
};

TEST_F(CounselTest, EachRealmGivesItsPiecesMostUrgentFirstInEachLanguage) {
    for (const Case& c : kCases) {
        std::map<std::string, std::vector<std::string>> texts;
        for (const char* language : {"cs", "en", "de"}) {
            SetUp();
            const bool translated = use_language(language, kCatalogues);
            ASSERT_EQ(translated, std::string(language) != "cs");
            c.prepare();
            EXPECT_EQ(kinds(), c.expected) << c.name << " (" << language << ")";
            for (const Counsel& piece : counsel()) {
                EXPECT_FALSE(piece.advice.empty()) << c.name;
                EXPECT_FALSE(piece.reason.empty()) << c.name;
                EXPECT_EQ(piece.reason.find('%'), std::string::npos) << c.name << ": " << piece.reason;
                if (translated) {
                    EXPECT_FALSE(has_czech_letter(piece.advice) || has_czech_letter(piece.reason))
                        << c.name << ": " << piece.advice << " " << piece.reason;
                }
                texts[language].push_back(piece.advice);
            }
        }
        if (!c.expected.empty()) {
            EXPECT_NE(texts["cs"], texts["en"]) << c.name;
            EXPECT_NE(texts["cs"], texts["de"]) << c.name;
        }
    }
}

TEST_F(CounselTest, ReasonsCarryTheRulesNumbers) {
    realm_goods().set(FOOD, 7);
    for (Profession p : {FARMERS, MILLERS, BAKERS, FISHERMEN, HUNTERS, BUTCHERS, COOKS})
        realm_people().set(p, 0);
    realm_people().set(FARMERS, 5);
    realm_people().set(MILLERS, 5);
    realm_people().set(BAKERS, 5);
    realm_dragons().set(3, 1);  // 110 food
    realm_buildings().set_count(LAIRS, 1);
    realm_buildings().set_count(WORKSHOPS, 100);
    const std::vector<Counsel> all = counsel();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].advice, "Jídlo na příští tah nevystačí: chybí 98.");
    EXPECT_NE(all[0].reason.find("110"), std::string::npos) << all[0].reason;
    EXPECT_EQ(all[0].answer, CounselAnswer::PEOPLE);

    ASSERT_TRUE(use_language("en", kCatalogues));
    EXPECT_EQ(counsel()[0].advice, "Food will not last the next turn: 98 short.");
}

// Thieves and soldiers are trained in a castle: a realm without one is sent to build it first.
TEST_F(CounselTest, WithoutACastleTheDefenceBeginsWithBuildingOne) {
    realm().turn = kPeaceEndsAtTurn - 2;
    std::vector<Counsel> all = counsel();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].kind, K::HOME_THIEVES);
    EXPECT_EQ(all[0].answer, CounselAnswer::BUILDINGS);
    EXPECT_EQ(all[1].kind, K::LAND_ARMY);
    EXPECT_EQ(all[1].answer, CounselAnswer::BUILDINGS);
    EXPECT_NE(all[0].reason.find("hrad"), std::string::npos) << all[0].reason;
    realm_buildings().set_count(CASTLE, 1);
    realm().castle_budget.set(0);  // used up this turn: the castle stands, the answer is the army's
    all = counsel();
    EXPECT_EQ(all[0].answer, CounselAnswer::ARMY);
    EXPECT_EQ(all[1].answer, CounselAnswer::ARMY);
}

// What the player's spies counted in the turn just run, and only that, tells the counsel of the enemy's
// army: a defence weaker than three quarters of it (the most one attack sends) is told.
TEST_F(CounselTest, TheSpiesCountOfTheEnemyArmyIsWeighedAgainstTheDefence) {
    test::InScratchDir scratch;
    EXPECT_EQ(spied_enemy_army(), -1);  // no news yet
    units(KNIGHTS, 2);
    units(THIEVES, 5);
    enemy_realm().set_thieves(0);  // nobody to stop the spies: they succeed without a roll
    enemy_realm().set_army(4000);
    ASSERT_EQ(send_units(SPY_ARM, 5), 0);
    run_turn();
    const Quantity spied = spied_enemy_army();
    EXPECT_GT(spied, 3000);  // the army as the spies saw it, before the enemy grew
    EXPECT_LE(spied, 4000);
    EXPECT_FALSE(realm().peace);  // the spies' deed ended it
    realm().masons_budget.set(100);
    realm_goods().set(FOOD, 100000);
    realm_goods().set(GOLD, 100000);
    units(KNIGHTS, 2);  // the turn starved the two of the first turn
    const std::vector<Counsel> all = counsel();
    const auto piece =
        std::find_if(all.begin(), all.end(), [](const Counsel& p) { return p.kind == K::ENEMY_ARMY; });
    ASSERT_NE(piece, all.end());
    EXPECT_NE(piece->reason.find(std::to_string(spied)), std::string::npos) << piece->reason;
    EXPECT_EQ(piece->answer, CounselAnswer::ARMY);
    // Enough knights at home: the count stays in the news, the counsel falls silent.
    units(KNIGHTS, 100000);
    std::vector<K> found = kinds();
    EXPECT_EQ(std::find(found.begin(), found.end(), K::ENEMY_ARMY), found.end());
    EXPECT_EQ(spied_enemy_army(), spied);
    // The next turn's news without spies: nothing is known any more.
    run_turn();
    EXPECT_EQ(spied_enemy_army(), -1);
}

// A realm in every danger at once, as a played game leaves it on disk.
void in_every_danger() {
    realm().peace = false;
    units(THIEVES, 3, 3);
    realm_goods().set(FOOD, 0);
    realm_goods().set(GOLD, 0);
    realm_dragons().set(4, 2);
    realm().masons_budget.set(0);
    realm_people().set(FARMERS, sat_add(realm_people().get(FARMERS), 3 + free_workshops()));
}

std::map<std::string, std::string> files_below(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().string()] = read_file(e.path().string()).value_or("");
    return out;
}

TEST_F(CounselTest, GivingCounselChangesNoRuleNoFileAndDrawsNothing) {
    test::InScratchDir scratch;
    run_turn();  // the savegame, its copy and the news on disk
    in_every_danger();
    const std::map<std::string, std::string> files = files_below(".");
    ASSERT_FALSE(files.empty());
    flatten_state();
    const SavedState before = saved_state();
    const std::uint64_t draws = rng_draw_count();

    for (const char* language : {"cs", "en", "de"}) {
        use_language(language, kCatalogues);
        EXPECT_GE(counsel().size(), 6u);
        food_outlook();
        gold_outlook();
        dragon_room();
    }

    EXPECT_EQ(rng_draw_count(), draws);
    flatten_state();
    EXPECT_EQ(saved_state(), before);
    EXPECT_EQ(files_below("."), files);
}

// Played as a newcomer who never thinks of defence, the counsel speaks of the thieves at home well
// before the peace ends at the end of turn 64; and a game in which the counsel is asked every turn
// runs exactly as one in which it is not.
TEST_F(CounselTest, ANewcomerIsWarnedOfTheHomeThievesBeforeTheWar) {
    test::InScratchDir scratch;
    const NewGameParameters easy{1, 1, 1, 1};
    Quantity first_warning = 0;
    std::uint64_t draws_asked = 0;
    const auto asked = test::play_scripted_game(test::Strategy::NEGLECT, easy, 7, 70, nullptr, [&] {
        const std::uint64_t before = rng_draw_count();
        for (const Counsel& c : counsel())
            if (c.kind == K::HOME_THIEVES && first_warning == 0) first_warning = realm().turn;
        EXPECT_EQ(rng_draw_count(), before);
        draws_asked = rng_draw_count();
    });
    flatten_state();
    const SavedState asked_state = saved_state();
    EXPECT_GT(first_warning, 0) << "never warned";
    EXPECT_LT(first_warning, 64);

    const auto plain = test::play_scripted_game(test::Strategy::NEGLECT, easy, 7, 70);
    flatten_state();
    EXPECT_EQ(plain.turn, asked.turn);
    EXPECT_EQ(saved_state(), asked_state);
    EXPECT_GT(draws_asked, 0u);
}

}  // namespace
}  // namespace kesh
