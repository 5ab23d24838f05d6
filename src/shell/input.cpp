// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/input.h"

#include "realm/session.h"
#include "shell/display.h"
#include "shell/screen_table.h"

namespace kesh {

namespace {

InputState g_input;

const screen_entry* current_entry() {
    return screen_of(g_input.current_screen);
}

// The order amount that the current screen's number entry and multiplier act on; null elsewhere.
Quantity* current_amount() {
    const screen_entry* e = current_entry();
    return e && e->amount ? &(session().*(e->amount)) : nullptr;
}

std::int32_t current_step() {
    const screen_entry* e = current_entry();
    return e && e->step ? session().*(e->step) : 1;
}

Quantity clamp_amount(Quantity a) {
    if (a < 1) return 1;
    if (a > kAmountMax) return kAmountMax;
    return a;
}

}  // namespace

InputState& input() {
    return g_input;
}

std::int32_t no_op_handler() {
    return 0;
}

void reset_input() {
    g_input = InputState{};
    g_input.slots.fill(&no_op_handler);
}

int add_click_region(std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w) {
    click_region_table& t = g_input.table;
    if (t.count < 0 || t.count >= kMaxRegions) return -1;
    t.regions[static_cast<std::size_t>(t.count)] = click_region{x, y, h, w};
    ++t.count;
    return 0;
}

int add_placeholder_region() {
    return add_click_region(-2, -2, -2, -2);
}

int register_region(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w) {
    if (index != g_input.table.count) {
        ++g_input.region_faults;
        return -1;
    }
    return add_click_region(x, y, h, w);
}

int register_placeholder(std::int32_t index) {
    return register_region(index, -2, -2, -2, -2);
}

bool region_hovered(std::int32_t index) {
    return g_input.hover_region == index;
}

bool pointer_within(std::int32_t x, std::int32_t y, std::int32_t h, std::int32_t w) {
    const std::int64_t px = g_input.pointer_x, py = g_input.pointer_y;
    return px >= 0 && x <= px && px < std::int64_t{x} + w && y <= py && py < std::int64_t{y} + h;
}

int hit_test(std::int32_t px, std::int32_t py) {
    const click_region_table& t = g_input.table;
    for (std::int32_t i = 0; i < t.count && i < kMaxRegions; ++i) {
        const click_region& r = t.regions[static_cast<std::size_t>(i)];
        // 64-bit sums: regions and points come from 32-bit fields and must not overflow.
        const std::int64_t x = r.x, y = r.y, h = r.h, w = r.w, dx = px - x, dy = py - y;
        if (r.x != -1 && x < px && px < x + w && y < py && py < y + h) return i;
        if (r.h == -1 && w * w > dx * dx + dy * dy) return i;
    }
    return -1;
}

void enter_screen(screen_id n) {
    g_input.current_screen = n;
    g_input.hover_region = -1;
    g_input.clicked_region = -1;
    g_input.slots.fill(&no_op_handler);
    g_input.number_entry_active = false;
    SDL_EnableUNICODE(0);
    const screen_entry* e = screen_of(n);
    if (!e) return;
    if (e->on_enter) e->on_enter();
    if (e->bind) e->bind(g_input.slots);
}

int draw_current_screen() {
    g_input.table.count = 0;
    const screen_entry* e = screen_of(g_input.current_screen);
    if (!e) return -1;
    const int result = e->draw ? e->draw() : 0;
    return e->draw_failure_is_fatal && result < 0 ? -1 : 0;
}

bool pump_event() {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) return true;
    bool alive = true;
    if (window_event(event, &alive)) return alive;
    to_picture(event);
    switch (event.type) {
        case SDL_KEYDOWN:
            return dispatch_input(event, 'k') >= 0;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            return dispatch_input(event, 'm') >= 0;
        case SDL_MOUSEBUTTONDOWN:
            return dispatch_input(event, 'c') >= 0;
        case SDL_KEYUP:
            key_released(event.key.keysym.sym);
            return true;
        case SDL_ACTIVEEVENT:
            // A key let go while another window had the keyboard sends no release here.
            if (event.active.state & SDL_APPINPUTFOCUS) g_input.held_key = SDLK_UNKNOWN;
            return true;
        case SDL_QUIT:
            return false;
        default:
            return true;
    }
}

namespace {

void pointer_of(const SDL_Event& event, std::int32_t& px, std::int32_t& py) {
    if (event.type == SDL_MOUSEMOTION) {
        px = event.motion.x;
        py = event.motion.y;
    } else {
        px = event.button.x;
        py = event.button.y;
    }
}

void number_entry_key(const SDL_keysym& key) {
    Quantity* amount = current_amount();
    if (!amount) return;
    if (key.sym == SDLK_BACKSPACE) {
        *amount /= 10;
    } else if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        const Quantity next = sat_add(sat_mul(*amount, 10), key.sym - SDLK_0);
        *amount = next > kAmountMax ? kAmountMax : next;
    } else {
        return;
    }
    draw_current_screen();
}

// Enter and Esc end a typed amount as a press elsewhere would; nothing else happens on that key.
bool ends_number_entry(SDLKey sym) {
    return sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE;
}

void finish_number_entry() {
    Session& s = session();
    for (Quantity* a : {&s.build_amount, &s.people_amount, &s.army_amount, &s.action_amount}) {
        if (*a < 1) *a = 1;
    }
    g_input.number_entry_active = false;
}

// Whether region i of the last drawing is a button (not a placeholder, not missing).
bool region_shown(std::int32_t i) {
    const click_region_table& t = g_input.table;
    if (i < 0 || i >= t.count || i >= kMaxRegions) return false;
    const click_region& r = t.regions[static_cast<std::size_t>(i)];
    return !(r.x == -2 && r.y == -2 && r.h == -2 && r.w == -2);
}

// The key of a letter in the language in use: SDL names a letter's key by its small ASCII letter. A
// translation that is not one letter A to Z gives no key.
SDLKey letter_key(const Text& letter) {
    const char* s = tr(letter);
    if (!s || !s[0] || s[1]) return SDLK_UNKNOWN;
    const char c = s[0];
    if (c >= 'A' && c <= 'Z') return static_cast<SDLKey>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<SDLKey>(c);
    return SDLK_UNKNOWN;
}

std::int32_t shortcut_key(const screen_entry* e, const SDL_keysym& key, bool repeat) {
    if (!e) return 0;
    // Ctrl and Alt combinations belong to the desktop and the window (Alt+Enter), not to the buttons.
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_META)) return 0;
    for (const key_binding& b : e->shortcuts) {
        const SDLKey sym = b.letter ? letter_key(*b.letter) : b.sym;
        if (sym == SDLK_UNKNOWN || sym != key.sym) continue;
        if (repeat && !b.repeats) return 0;
        if (b.handler) return b.handler();
        if (!region_shown(b.region)) return 0;
        click_handler h = g_input.slots[static_cast<std::size_t>(b.region)];
        return h ? h() : 0;
    }
    return 0;
}

}  // namespace

void key_released(SDLKey sym) {
    if (g_input.held_key == sym) g_input.held_key = SDLK_UNKNOWN;
}

std::int32_t dispatch_input(const SDL_Event& event, char kind) {
    std::int32_t px = 0, py = 0;
    if (kind == 'm') {
        pointer_of(event, px, py);
        g_input.pointer_x = px;
        g_input.pointer_y = py;
        g_input.hover_region = hit_test(px, py);
    } else if (kind == 'c') {
        pointer_of(event, px, py);
        g_input.pointer_x = px;
        g_input.pointer_y = py;
        g_input.clicked_region = hit_test(px, py);
        Session& s = session();
        for (Quantity* a : {&s.build_amount, &s.people_amount, &s.army_amount, &s.action_amount}) {
            if (*a < 1) *a = 1;
        }
        if (g_input.number_entry_active) {
            // The press only ends the entry.
            g_input.number_entry_active = false;
            return 0;
        }
        const std::int32_t r = g_input.clicked_region;
        if (r >= 0 && r < kMaxRegions) {
            click_handler h = g_input.slots[static_cast<std::size_t>(r)];
            return h ? h() : 0;
        }
    } else if (kind == 'k') {
        const SDL_keysym& key = event.key.keysym;
        const bool repeat = key.sym == g_input.held_key;
        g_input.held_key = key.sym;
        if (g_input.number_entry_active) {
            // The typed amount takes its keys and no others.
            if (ends_number_entry(key.sym))
                finish_number_entry();
            else
                number_entry_key(key);
            return 0;
        }
        const screen_entry* e = current_entry();
        if (e && e->key) e->key(event.key);
        return shortcut_key(e, key, repeat);
    }
    return 0;
}

std::int32_t multiply_amount() {
    if (Quantity* a = current_amount()) *a = clamp_amount(sat_mul(*a, current_step()));
    return 0;
}

std::int32_t divide_amount() {
    // A step from a damaged savegame may be 0 or negative: then the amount stays as it is.
    const std::int32_t step = current_step();
    if (Quantity* a = current_amount()) *a = clamp_amount(step > 0 ? *a / step : *a);
    return 0;
}

std::int32_t start_number_entry() {
    if (Quantity* a = current_amount()) {
        g_input.number_entry_active = true;
        *a = 0;
    }
    return 0;
}

}  // namespace kesh
