// SPDX-License-Identifier: GPL-3.0-or-later
// Which drawing, which handler list and which order amount belong to each screen id: the shell's screens
// and the game screens in one table, which the top installs in the shell (install_screens).
#include "screens/screen_table.h"

#include <array>

#include "screens/game_screens.h"
#include "shell/screen_table.h"
#include "shell/screens.h"

namespace kesh {

namespace {

// Keys for buttons (see key_binding). Esc goes back one level; the page keys and the arrows page; + and
// - step the amount. Keys the typed amount and the name entry use (digits, Backspace, Enter, Space,
// Delete, letters on the name screens) are left to them: digits and letters act only on the game menu,
// which has no entry.
constexpr auto kMainMenuKeys = std::to_array<key_binding>({
    {.sym = SDLK_ESCAPE, .region = main_menu_regions::BACK_TO_GAME},
});
constexpr auto kBackKeys = std::to_array<key_binding>({{.sym = SDLK_ESCAPE, .region = 0}});

// The game menu's four letters come from the catalogue; the digits are the same in every language.
// TRANSLATORS: the game menu's key for "Budovy" (Buildings): one letter A to Z, unlike T, C, R and the
// other three, and the one the manual's line of keys names.
const Text kBuildingsLetter = TX("B");
// TRANSLATORS: the game menu's key for "Profese" (Professions): one letter A to Z, as for "Budovy".
const Text kPeopleLetter = TX("P");
// TRANSLATORS: the game menu's key for "Armáda" (Army): one letter A to Z, as for "Budovy".
const Text kArmyLetter = TX("A");
// TRANSLATORS: the game menu's key for "Akce" (Actions): one letter A to Z, as for "Budovy".
const Text kActionsLetter = TX("K");

constexpr auto kGameMenuKeys = std::to_array<key_binding>({
    {.sym = SDLK_ESCAPE, .region = game_menu_regions::TO_MAIN_MENU},
    {.sym = SDLK_1, .region = game_menu_regions::TO_BUILDINGS},
    {.sym = SDLK_2, .region = game_menu_regions::TO_PEOPLE},
    {.sym = SDLK_3, .region = game_menu_regions::TO_ARMY},
    {.sym = SDLK_4, .region = game_menu_regions::TO_ACTIONS},
    // Not Enter or Space: those are typed on other screens, and a turn must never end by accident.
    {.sym = SDLK_t, .region = game_menu_regions::END_TURN},
    {.sym = SDLK_c, .region = game_menu_regions::TO_CHRONICLE},
    {.sym = SDLK_r, .region = game_menu_regions::COUNSEL},  // "Rady"
    // After the fixed letters, which a translated one cannot take away.
    {.letter = &kBuildingsLetter, .region = game_menu_regions::TO_BUILDINGS},
    {.letter = &kPeopleLetter, .region = game_menu_regions::TO_PEOPLE},
    {.letter = &kArmyLetter, .region = game_menu_regions::TO_ARMY},
    {.letter = &kActionsLetter, .region = game_menu_regions::TO_ACTIONS},
});

// Esc back to the game menu, + and - step the amount.
constexpr std::array<key_binding, 6> order_keys(std::int32_t back, std::int32_t plus, std::int32_t minus) {
    return {{
        {.sym = SDLK_ESCAPE, .region = back},
        {.sym = SDLK_PLUS, .region = plus, .repeats = true},
        {.sym = SDLK_EQUALS, .region = plus, .repeats = true},  // + is Shift and = on English keyboards
        {.sym = SDLK_KP_PLUS, .region = plus, .repeats = true},
        {.sym = SDLK_MINUS, .region = minus, .repeats = true},
        {.sym = SDLK_KP_MINUS, .region = minus, .repeats = true},
    }};
}
constexpr auto kBuildingsKeys =
    order_keys(buildings_regions::BACK, buildings_regions::PLUS, buildings_regions::MINUS);
constexpr auto kPeopleKeys = order_keys(people_regions::BACK, people_regions::PLUS, people_regions::MINUS);
constexpr auto kArmyKeys = order_keys(army_regions::BACK, army_regions::PLUS, army_regions::MINUS);
constexpr auto kActionsKeys =
    order_keys(actions_regions::BACK, actions_regions::PLUS, actions_regions::MINUS);

// Esc, then Page Down and the right and down arrows forward (">>", or ">>>>" that leaves), Page Up and
// the left and up arrows back ("<<"). The news keys do not repeat: a held key would run past the last
// page out of the news.
constexpr std::array<key_binding, 7> page_keys(key_binding esc, std::int32_t next, std::int32_t previous,
                                               bool repeats) {
    return {{
        esc,
        {.sym = SDLK_PAGEDOWN, .region = next, .repeats = repeats},
        {.sym = SDLK_RIGHT, .region = next, .repeats = repeats},
        {.sym = SDLK_DOWN, .region = next, .repeats = repeats},
        {.sym = SDLK_PAGEUP, .region = previous, .repeats = repeats},
        {.sym = SDLK_LEFT, .region = previous, .repeats = repeats},
        {.sym = SDLK_UP, .region = previous, .repeats = repeats},
    }};
}
constexpr auto kManualKeys = page_keys({.sym = SDLK_ESCAPE, .region = manual_regions::BACK},
                                       manual_regions::NEXT, manual_regions::PREVIOUS, true);
// Esc on the news skips the rest of them (to the game menu, or to the end of a game that ended). The home
// news has one page: no region takes the back keys.
constexpr auto kActionNewsKeys = page_keys({.sym = SDLK_ESCAPE, .handler = &leave_news},
                                           action_news_regions::NEXT, action_news_regions::PREVIOUS, false);
constexpr auto kCounselKeys = page_keys({.sym = SDLK_ESCAPE, .region = counsel_regions::BACK},
                                        counsel_regions::NEXT, counsel_regions::PREVIOUS, false);
constexpr auto kHomeNewsKeys =
    page_keys({.sym = SDLK_ESCAPE, .handler = &leave_news}, home_news_regions::NEXT, -1, false);

constexpr auto kEndOfGameKeys =
    std::to_array<key_binding>({{.sym = SDLK_ESCAPE, .handler = &leave_end_of_game}});

// The chronicle: Esc back (or no to the question), the page keys page, the arrows choose the turn.
constexpr auto kChronicleKeys = std::to_array<key_binding>({
    {.sym = SDLK_ESCAPE, .region = chronicle_regions::BACK},
    {.sym = SDLK_PAGEDOWN, .region = chronicle_regions::NEXT_PAGE},
    {.sym = SDLK_PAGEUP, .region = chronicle_regions::PREVIOUS_PAGE},
    {.sym = SDLK_LEFT, .region = chronicle_regions::EARLIER, .repeats = true},
    {.sym = SDLK_RIGHT, .region = chronicle_regions::LATER, .repeats = true},
});

constexpr auto kScreens = std::to_array<screen_entry>({
    {.id = MAIN_MENU,
     .draw = &draw_main_menu,
     .bind = &bind_main_menu,
     .draw_failure_is_fatal = true,
     .shortcuts = kMainMenuKeys},
    {.id = GAME_MENU, .draw = &draw_game_menu, .bind = &bind_game_menu, .shortcuts = kGameMenuKeys},
    {.id = ABOUT, .draw = &draw_about_screen, .bind = &bind_about_screen, .shortcuts = kBackKeys},
    {.id = BUILDINGS,
     .draw = &draw_buildings_screen,
     .bind = &bind_buildings_screen,
     .amount = &Session::build_amount,
     .step = &Session::build_step,
     .shortcuts = kBuildingsKeys},
    {.id = PEOPLE,
     .draw = &draw_people_screen,
     .bind = &bind_people_screen,
     .amount = &Session::people_amount,
     .step = &Session::people_step,
     .shortcuts = kPeopleKeys},
    {.id = MANUAL,
     .draw = &draw_manual_screen,
     .bind = &bind_manual_screen,
     .on_enter = &enter_manual_screen,
     .shortcuts = kManualKeys},
    {.id = SETTINGS, .draw = &draw_settings_screen, .bind = &bind_settings_screen, .shortcuts = kBackKeys},
    {.id = HALL_OF_FAME,
     .draw = &draw_hall_of_fame_screen,
     .bind = &bind_hall_of_fame_screen,
     .shortcuts = kBackKeys},
    {.id = NEW_GAME_PARAMETERS,
     .draw = &draw_parameters_screen,
     .bind = &bind_parameters_screen,
     .shortcuts = kBackKeys},
    {.id = ARMY,
     .draw = &draw_army_screen,
     .bind = &bind_army_screen,
     .amount = &Session::army_amount,
     .step = &Session::army_step,
     .shortcuts = kArmyKeys},
    {.id = ACTIONS,
     .draw = &draw_actions_screen,
     .bind = &bind_actions_screen,
     .on_enter = &enter_actions_screen,
     .amount = &Session::action_amount,
     .step = &Session::action_step,
     .shortcuts = kActionsKeys},
    {.id = ACTION_NEWS,
     .draw = &draw_action_news,
     .bind = &bind_action_news,
     .on_enter = &enter_action_news,
     .shortcuts = kActionNewsKeys},
    {.id = HOME_NEWS, .draw = &draw_home_news, .bind = &bind_home_news, .shortcuts = kHomeNewsKeys},
    {.id = screen_id{13}},  // no screen: draws nothing, binds nothing
    {.id = PLAYER_NAME_ENTRY,
     .draw = &draw_name_screen,
     .on_enter = &enter_name_screen,
     .key = &name_editor_key},
    {.id = REALM_NAME_ENTRY,
     .draw = &draw_name_screen,
     .on_enter = &enter_name_screen,
     .key = &name_editor_key},
    {.id = END_OF_GAME,
     .draw = &draw_end_of_game_screen,
     .bind = &bind_end_of_game_screen,
     .on_enter = &enter_end_of_game_screen,
     .shortcuts = kEndOfGameKeys},
    {.id = COUNSEL,
     .draw = &draw_counsel_screen,
     .bind = &bind_counsel_screen,
     .on_enter = &enter_counsel_screen,
     .shortcuts = kCounselKeys},
    {.id = CHRONICLE,
     .draw = &draw_chronicle,
     .bind = &bind_chronicle,
     .on_enter = &enter_chronicle,
     .shortcuts = kChronicleKeys},
});
static_assert(kScreens.size() == CHRONICLE + 1);

constexpr bool rows_in_id_order() {
    for (std::size_t i = 0; i < kScreens.size(); ++i)
        if (kScreens[i].id != static_cast<std::int32_t>(i)) return false;
    return true;
}
static_assert(rows_in_id_order());

}  // namespace

void install_screens() {
    install_screen_table(kScreens);
}

}  // namespace kesh
