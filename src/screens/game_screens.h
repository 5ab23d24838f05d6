// SPDX-License-Identifier: GPL-3.0-or-later
// The game screens: drawing functions, the handler slots each binds on entry and the names of each
// screen's click regions in the order it registers them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "realm/realm.h"
#include "shell/input.h"
#include "turn/counsel.h"

namespace kesh {

namespace game_menu_regions {
// COUNSEL leads to the counsel page; GOOD + g is the picture of good g, which names it when pointed at
// and does nothing on a click. TO_CHRONICLE leads to the chronicle.
enum region : std::int32_t {
    TO_MAIN_MENU,
    TO_BUILDINGS,
    TO_PEOPLE,
    TO_ARMY,
    TO_ACTIONS,
    END_TURN,
    COUNSEL,
    GOOD,
    TO_CHRONICLE = GOOD + 18,
    COUNT
};
static_assert(COUNT == 26);
constexpr std::int32_t good_region(Good g) {
    return GOOD + static_cast<std::int32_t>(g);
}
}  // namespace game_menu_regions
int draw_game_menu();
void bind_game_menu(handler_slots& slots);
// The line under the names: the turn, and while the initial peace lasts how long it still lasts.
std::string game_menu_turn_line();

namespace buildings_regions {
// BUILD + b and BUILD_MAX + b are the two buttons of building type b.
enum region : std::int32_t {
    BACK,
    PLUS,
    MINUS,
    BUILD,
    BUILD_MAX = BUILD + BUILDING_COUNT,
    AMOUNT = BUILD_MAX + BUILDING_COUNT,
    COUNT
};
static_assert(COUNT == 20);
constexpr std::int32_t build_button(BuildingType type) {
    return BUILD + static_cast<std::int32_t>(type);
}
constexpr std::int32_t build_max_button(BuildingType type) {
    return BUILD_MAX + static_cast<std::int32_t>(type);
}
}  // namespace buildings_regions
int draw_buildings_screen();
void bind_buildings_screen(handler_slots& slots);

namespace people_regions {
// TRAIN + p and FILL + p are the two buttons of profession p.
enum region : std::int32_t {
    BACK,
    TRAIN,
    FILL = TRAIN + kProfessions,
    PLUS = FILL + kProfessions,
    MINUS,
    AMOUNT,
    COUNT
};
static_assert(COUNT == 48);
constexpr std::int32_t train_button(Profession profession) {
    return TRAIN + static_cast<std::int32_t>(profession);
}
constexpr std::int32_t fill_button(Profession profession) {
    return FILL + static_cast<std::int32_t>(profession);
}
}  // namespace people_regions
int draw_people_screen();
void bind_people_screen(handler_slots& slots);

namespace army_regions {
// Two buttons for each unit type that can be recruited, in unit order; shadows have none.
enum region : std::int32_t {
    BACK,
    PLUS,
    MINUS,
    RECRUIT_KNIGHTS,
    RECRUIT_ALL_KNIGHTS,
    RECRUIT_CAVALRY,
    RECRUIT_ALL_CAVALRY,
    RECRUIT_THIEVES,
    RECRUIT_ALL_THIEVES,
    RECRUIT_SHIPS,
    RECRUIT_ALL_SHIPS,
    GROWTH_SWITCH,
    AMOUNT,
    COUNT
};
static_assert(COUNT == 13);
constexpr std::int32_t recruit_button(UnitType unit) {
    return RECRUIT_KNIGHTS + 2 * unit;
}
constexpr std::int32_t recruit_all_button(UnitType unit) {
    return RECRUIT_ALL_KNIGHTS + 2 * unit;
}
static_assert(recruit_button(SHIPS) == RECRUIT_SHIPS && recruit_all_button(SHIPS) == RECRUIT_ALL_SHIPS);
}  // namespace army_regions
int draw_army_screen();
void bind_army_screen(handler_slots& slots);

namespace actions_regions {
enum region : std::int32_t {
    BACK,
    PLUS,
    MINUS,
    SPY_ARMY,  // each thieves' and ships' order: action_amount units, then all the free ones
    SPY_ARMY_ALL,
    SPY_STOCKS,
    SPY_STOCKS_ALL,
    STEAL,
    STEAL_ALL,
    KILL,
    KILL_ALL,
    SPELL_FOG,
    SPELL_BANNER,
    SPELL_WIND,
    SPELL_CANDLES,
    ADD_KNIGHTS,
    ADD_ALL_KNIGHTS,
    ADD_CAVALRY,
    ADD_ALL_CAVALRY,
    ATTACK,
    SEA_BATTLE,
    SEA_BATTLE_ALL,
    CONQUER_JANIA,
    CONQUER_JANIA_ALL,
    CONQUER_ELISEA,
    CONQUER_ELISEA_ALL,
    CONQUER_JONIN,
    CONQUER_JONIN_ALL,
    CONQUER_LUKLUR,
    CONQUER_LUKLUR_ALL,
    AMOUNT,
    COUNT
};
static_assert(COUNT == 31);
}  // namespace actions_regions
int draw_actions_screen();
void bind_actions_screen(handler_slots& slots);
// Entering the actions screen starts a new attack.
void enter_actions_screen();

namespace home_news_regions {
enum region : std::int32_t { NEXT, COUNT };
static_assert(COUNT == 1);
}  // namespace home_news_regions
int draw_home_news();
void bind_home_news(handler_slots& slots);

namespace action_news_regions {
enum region : std::int32_t { NEXT, PREVIOUS, COUNT };  // PREVIOUS only from the second page on
static_assert(COUNT == 2);
}  // namespace action_news_regions
int draw_action_news();
void bind_action_news(handler_slots& slots);
// Entering the action news starts at their first page.
void enter_action_news();
// The news of the turn that ended the game lead to the end-of-game screen, not back to the game.
void news_lead_to_end_of_game(bool ended);
// Leaving the news: the game menu, or the end of a game that ended with this turn.
std::int32_t leave_news();

namespace counsel_regions {
// ANSWER + i leads to the screen that answers the i-th piece of counsel shown on the page; NEXT and
// PREVIOUS are placeholders where there is no page to go to, as are the answers of slots left empty.
enum region : std::int32_t { BACK, NEXT, PREVIOUS, ANSWER, COUNT = ANSWER + kCounselKinds };
static_assert(COUNT == 15);
}  // namespace counsel_regions
int draw_counsel_screen();
void bind_counsel_screen(handler_slots& slots);
// Entering the counsel page: its first page.
void enter_counsel_screen();

// Stage (0 to 7) of the realm picture's overlay for a building type with this many buildings.
int overlay_stage(int type, Quantity count);

// One page of action news: records first to end - 1, counted from 0.
struct _newsrange {
    std::int32_t first = 0;
    std::int32_t end = 0;
};
struct NewsPaging {
    std::vector<_newsrange> pages;  // every page laid out so far
    std::int32_t page = 0;          // the page shown
    std::int32_t last_page = -1;    // -1 until the end of the news is known
};
const NewsPaging& action_news_paging();

// The text of record r (from 0), or null past the last record and for one that cannot be told.
using news_sentence = std::function<const std::string*(std::int32_t)>;
// The height of a text laid out in the news column.
using news_text_height = std::function<int(const std::string&)>;
// Lays out page p.page, the first not yet laid out: appends its range of records, the records
// separated by gap pixels, and marks it the last page when the news ends on it. Apart from the
// measuring it needs no display.
void lay_out_news_page(NewsPaging& p, int gap, const news_sentence& sentence, const news_text_height& height);

namespace chronicle_regions {
// Hidden ones are placeholders: the pages and the turn's choice while the question is asked, CONFIRM and
// CANCEL while it is not.
enum region : std::int32_t {
    BACK,
    PREVIOUS_PAGE,
    NEXT_PAGE,
    EARLIER,
    LATER,
    PLAY_AGAIN,
    CONFIRM,
    CANCEL,
    COUNT
};
static_assert(COUNT == 8);
}  // namespace chronicle_regions
int draw_chronicle();
void bind_chronicle(handler_slots& slots);
// Entering the chronicle reads the per-turn copies, at its first page.
void enter_chronicle();
int chronicle_page();

}  // namespace kesh
