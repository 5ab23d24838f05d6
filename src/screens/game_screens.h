// The game screens: drawing functions and the handler slots each binds on entry.
#pragma once

#include "shell/input.h"

namespace kesh {

int draw_game_menu();
int draw_buildings_screen();
int draw_people_screen();
int draw_army_screen();
int draw_actions_screen();
int draw_action_news();
int draw_home_news();

void bind_game_menu(handler_slots& slots);
void bind_buildings_screen(handler_slots& slots);
void bind_people_screen(handler_slots& slots);
void bind_army_screen(handler_slots& slots);
void bind_actions_screen(handler_slots& slots);
void bind_action_news(handler_slots& slots);  // also resets the paging
void bind_home_news(handler_slots& slots);

}  // namespace kesh
