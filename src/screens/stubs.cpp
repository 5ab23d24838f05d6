// Placeholders for the game screens until each has its own file; a screen that moves to its own file
// takes its two functions out of here.
#include "screens/game_screens.h"

namespace kesh {

int draw_game_menu() { return 0; }
int draw_buildings_screen() { return 0; }
int draw_people_screen() { return 0; }
int draw_army_screen() { return 0; }
int draw_actions_screen() { return 0; }
int draw_action_news() { return 0; }
int draw_home_news() { return 0; }

void bind_game_menu(handler_slots&) {}
void bind_buildings_screen(handler_slots&) {}
void bind_people_screen(handler_slots&) {}
void bind_army_screen(handler_slots&) {}
void bind_actions_screen(handler_slots&) {}
void bind_action_news(handler_slots&) {}
void bind_home_news(handler_slots&) {}

}  // namespace kesh
