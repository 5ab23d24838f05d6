// The menu-like screens of the shell: each has its drawing function and the handler list it binds on
// entry. The screen table (screen_table.cpp) ties them, and the game screens, to their ids.
#pragma once

#include <SDL/SDL.h>

#include "shell/input.h"

namespace kesh {

int draw_main_menu();
void bind_main_menu(handler_slots& slots);

int draw_manual_screen();
void bind_manual_screen(handler_slots& slots);

int draw_about_screen();
void bind_about_screen(handler_slots& slots);

// Screens 14 and 15; neither registers click regions.
int draw_name_screen();
// One key press on screen 14 or 15.
void name_editor_key(const SDL_KeyboardEvent& key);

int draw_parameters_screen();
void bind_parameters_screen(handler_slots& slots);

int draw_settings_screen();
void bind_settings_screen(handler_slots& slots);

int draw_hall_of_fame_screen();
void bind_hall_of_fame_screen(handler_slots& slots);

int draw_end_of_game_screen();
void bind_end_of_game_screen(handler_slots& slots);

// Binds the handler slots of screen n (all slots already hold the no-op handler).
void bind_screen(std::int32_t n, handler_slots& slots);
// Draws screen n; the drawing's result (-1 when a region could not be registered), 0 for id 13.
int draw_screen(std::int32_t n);

// Handlers shared by the menu-like screens.
std::int32_t to_main_menu();

// The small "back" page item at the bottom centre, click region 0.
int draw_back_item();

}  // namespace kesh
