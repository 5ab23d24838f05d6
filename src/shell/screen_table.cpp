// SPDX-License-Identifier: GPL-3.0-or-later
// Which drawing, which handler list and which order amount belong to each screen id.
#include "shell/screen_table.h"

#include <array>

#include "screens/game_screens.h"
#include "shell/screens.h"

namespace kesh {

namespace {

constexpr auto kScreens = std::to_array<screen_entry>({
    {.id = MAIN_MENU, .draw = &draw_main_menu, .bind = &bind_main_menu, .draw_failure_is_fatal = true},
    {.id = GAME_MENU, .draw = &draw_game_menu, .bind = &bind_game_menu},
    {.id = ABOUT, .draw = &draw_about_screen, .bind = &bind_about_screen},
    {.id = BUILDINGS,
     .draw = &draw_buildings_screen,
     .bind = &bind_buildings_screen,
     .amount = &Session::build_amount,
     .step = &Session::build_step},
    {.id = PEOPLE,
     .draw = &draw_people_screen,
     .bind = &bind_people_screen,
     .amount = &Session::people_amount,
     .step = &Session::people_step},
    {.id = MANUAL, .draw = &draw_manual_screen, .bind = &bind_manual_screen},
    {.id = SETTINGS, .draw = &draw_settings_screen, .bind = &bind_settings_screen},
    {.id = HALL_OF_FAME, .draw = &draw_hall_of_fame_screen, .bind = &bind_hall_of_fame_screen},
    {.id = NEW_GAME_PARAMETERS, .draw = &draw_parameters_screen, .bind = &bind_parameters_screen},
    {.id = ARMY,
     .draw = &draw_army_screen,
     .bind = &bind_army_screen,
     .amount = &Session::army_amount,
     .step = &Session::army_step},
    {.id = ACTIONS,
     .draw = &draw_actions_screen,
     .bind = &bind_actions_screen,
     .on_enter = &enter_actions_screen,
     .amount = &Session::action_amount,
     .step = &Session::action_step},
    {.id = ACTION_NEWS, .draw = &draw_action_news, .bind = &bind_action_news, .on_enter = &enter_action_news},
    {.id = HOME_NEWS, .draw = &draw_home_news, .bind = &bind_home_news},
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
     .on_enter = &enter_end_of_game_screen},
});
static_assert(kScreens.size() == END_OF_GAME + 1);

constexpr bool rows_in_id_order() {
    for (std::size_t i = 0; i < kScreens.size(); ++i)
        if (kScreens[i].id != static_cast<std::int32_t>(i)) return false;
    return true;
}
static_assert(rows_in_id_order());

}  // namespace

const screen_entry* screen_of(screen_id n) {
    if (n < 0 || static_cast<std::size_t>(n) >= kScreens.size()) return nullptr;
    return &kScreens[static_cast<std::size_t>(n)];
}

std::int32_t to_main_menu() {
    enter_screen(MAIN_MENU);
    return 0;
}

}  // namespace kesh
