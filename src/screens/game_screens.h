// The game screens: drawing functions and the handler slots each binds on entry.
#pragma once

#include <cstdint>
#include <vector>

#include "common/numbers.h"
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

}  // namespace kesh
