// SPDX-License-Identifier: GPL-3.0-or-later
// Screens, click regions and input dispatch. The interface is immediate-mode: every draw empties the
// click-region table and the current screen registers its regions again in a fixed order; region i
// belongs to handler slot i, bound when the screen was entered.
#pragma once

#include <array>
#include <cstdint>

#include <SDL/SDL.h>

namespace kesh {

enum screen_id : std::int32_t {
    MAIN_MENU = 0,
    GAME_MENU = 1,
    ABOUT = 2,
    BUILDINGS = 3,
    PEOPLE = 4,
    MANUAL = 5,
    SETTINGS = 6,
    HALL_OF_FAME = 7,
    NEW_GAME_PARAMETERS = 8,
    ARMY = 9,
    ACTIONS = 10,
    ACTION_NEWS = 11,
    HOME_NEWS = 12,
    PLAYER_NAME_ENTRY = 14,
    REALM_NAME_ENTRY = 15,
    END_OF_GAME = 16,
    COUNSEL = 17,
    CHRONICLE = 18,
};

inline constexpr int kMaxRegions = 128;

// A rectangle (x, y top-left; h, w), or a circle when h is -1 (x, y centre; w radius). All four -2: a
// placeholder no point can hit.
struct click_region {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t h = 0;
    std::int32_t w = 0;
};

struct click_region_table {
    std::array<click_region, kMaxRegions> regions{};
    std::int32_t count = 0;
};

using click_handler = std::int32_t (*)();
using handler_slots = std::array<click_handler, kMaxRegions>;

struct InputState {
    screen_id current_screen = PLAYER_NAME_ENTRY;
    std::int32_t hover_region = -1;
    std::int32_t clicked_region = -1;
    bool number_entry_active = false;
    handler_slots slots{};
    click_region_table table{};
    // Regions a drawing registered out of its screen's order (see register_region).
    std::int32_t region_faults = 0;
    // The key held down since its press, to tell the key repeat from a new press.
    SDLKey held_key = SDLK_UNKNOWN;
    // Where the mouse last moved or pressed, in window pixels; -1 before it has.
    std::int32_t pointer_x = -1;
    std::int32_t pointer_y = -1;
};

InputState& input();
void reset_input();

std::int32_t no_op_handler();

// 0, or -1 without storing when 128 regions are registered.
int add_click_region(std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w);
int add_placeholder_region();
int hit_test(std::int32_t px, std::int32_t py);

// Region `index` of the screen being drawn. A screen registers its regions in one fixed order, so the
// index must be the number registered so far: a drawing that skips or repeats one stores nothing, counts
// a fault in region_faults and gets -1, which ends the drawing, rather than shifting every later region
// onto the wrong handler.
int register_region(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w);
// The placeholder in place of a hidden button (see add_placeholder_region).
int register_placeholder(std::int32_t index);
// Whether the mouse is over region `index`.
bool region_hovered(std::int32_t index);
// Whether the mouse is inside the rectangle: also where a hidden button's placeholder stands.
bool pointer_within(std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w);

void enter_screen(screen_id n);
// Empties the table, draws the current screen; -1 for an id outside 0..17 or a failed main-menu draw.
int draw_current_screen();
// Waits for one event and passes it on; false when the main loop must end.
bool pump_event();
// kind: 'k' key press, 'm' movement or button release, 'c' button press.
std::int32_t dispatch_input(const SDL_Event& event, char kind);
// A key let go: its next press is a new one, not the key repeat.
void key_released(SDLKey sym);

// Shared handlers of the four game screens: multiply, divide, start number entry (the amount of the
// current screen).
std::int32_t multiply_amount();
std::int32_t divide_amount();
std::int32_t start_number_entry();

}  // namespace kesh
