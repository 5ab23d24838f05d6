// SPDX-License-Identifier: GPL-3.0-or-later
// The menu-like screens of the shell: each has its drawing function, the handler list it binds on entry
// and the names of its click regions in the order it registers them. The screens' table
// (screens/screen_table.cpp) ties them, and the game screens, to their ids.
#pragma once

#include <SDL/SDL.h>

#include "shell/input.h"

namespace kesh {

namespace main_menu_regions {
enum region : std::int32_t {
    NEW_GAME,
    PARAMETERS,
    LOAD_GAME,
    HALL_OF_FAME,
    SETTINGS,
    MANUAL,
    ABOUT,
    QUIT,
    BACK_TO_GAME,  // a placeholder while no game is in progress
    COUNT
};
static_assert(COUNT == 9);
}  // namespace main_menu_regions
int draw_main_menu();
void bind_main_menu(handler_slots& slots);

namespace manual_regions {
// NEXT is a placeholder on the last page, PREVIOUS on the first.
enum region : std::int32_t { BACK, NEXT, PREVIOUS, COUNT };
static_assert(COUNT == 3);
}  // namespace manual_regions
int draw_manual_screen();
void bind_manual_screen(handler_slots& slots);
// Entering the manual: its first page.
void enter_manual_screen();

namespace about_regions {
enum region : std::int32_t { BACK, COUNT };
static_assert(COUNT == 1);
}  // namespace about_regions
int draw_about_screen();
void bind_about_screen(handler_slots& slots);

// Screens 14 and 15: keyboard only.
namespace name_screen_regions {
enum region : std::int32_t { COUNT };
static_assert(COUNT == 0);
}  // namespace name_screen_regions
int draw_name_screen();
// Entering screen 14 or 15: the keys are read as the characters they type.
void enter_name_screen();
// One key press on screen 14 or 15.
void name_editor_key(const SDL_KeyboardEvent& key);

namespace parameters_regions {
// Level l of parameter row r is region r * 8 + l after the row's first.
enum region : std::int32_t {
    BACK,
    EGG_LEVELS,
    RESOURCE_LEVELS = EGG_LEVELS + 8,
    ENEMY_SPEED_LEVELS = RESOURCE_LEVELS + 8,
    ENEMY_RESOURCE_LEVELS = ENEMY_SPEED_LEVELS + 8,
    COUNT = ENEMY_RESOURCE_LEVELS + 8
};
static_assert(COUNT == 33);
}  // namespace parameters_regions
int draw_parameters_screen();
void bind_parameters_screen(handler_slots& slots);

namespace settings_regions {
// Each *_STEPS is the first of four choices: 2, 4, 10, 100.
enum region : std::int32_t {
    BACK,
    HOME_NEWS_YES,
    HOME_NEWS_NO,
    HOME_FONT_SMALL,
    HOME_FONT_BOOK,
    ACTION_NEWS_YES,
    ACTION_NEWS_NO,
    ACTION_FONT_SMALL,
    ACTION_FONT_BOOK,
    BUILD_STEPS,
    PEOPLE_STEPS = BUILD_STEPS + 4,
    ARMY_STEPS = PEOPLE_STEPS + 4,
    ACTION_STEPS = ARMY_STEPS + 4,
    COUNT = ACTION_STEPS + 4
};
static_assert(COUNT == 25);
}  // namespace settings_regions
int draw_settings_screen();
void bind_settings_screen(handler_slots& slots);

namespace hall_of_fame_regions {
enum region : std::int32_t { BACK, COUNT };
static_assert(COUNT == 1);
}  // namespace hall_of_fame_regions
int draw_hall_of_fame_screen();
void bind_hall_of_fame_screen(handler_slots& slots);

namespace end_of_game_regions {
// The message is one or the other: a placeholder stands for RECORD_VICTORY after a defeat, and after a
// victory nothing follows it.
enum region : std::int32_t { RECORD_VICTORY, BACK_TO_MENU, COUNT };
static_assert(COUNT == 2);
}  // namespace end_of_game_regions
int draw_end_of_game_screen();
void bind_end_of_game_screen(handler_slots& slots);
// Entering the end of a game: the game is no longer in progress.
void enter_end_of_game_screen();
// Esc on it: what its line does (the victory recorded, or back to the main menu).
std::int32_t leave_end_of_game();

// Handlers shared by the menu-like screens.
std::int32_t to_main_menu();

// The small "back" page item at the bottom centre, registered as `region`.
int draw_back_item(std::int32_t region);

}  // namespace kesh
