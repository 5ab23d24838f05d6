// SPDX-License-Identifier: GPL-3.0-or-later
// One row per screen id: how the screen is drawn, which handlers its slots get, what entering it does,
// and which order amount its number entry and multiplier act on. Every decision that hangs on the
// screen id is a field here. The shell reads the table; the rows are the screens' own
// (screens/screen_table.cpp), which stand above the shell and install them at start-up.
#pragma once

#include <cstdint>
#include <span>

#include <SDL/SDL.h>

#include "common/language.h"
#include "common/numbers.h"
#include "realm/session.h"
#include "shell/input.h"

namespace kesh {

// A key that stands for a button: pressing it runs the handler of `region`, but only while the screen's
// last drawing registered that region as a real button (a hidden button's placeholder takes no key).
// A binding with a handler runs that instead, for a key that has no button of its own. Keys that switch
// screens or end the turn do not act on the key repeat, so a held key does it once. A binding with a
// letter takes the key the catalogue gives it (one letter A to Z) in place of sym, so that each language
// has the initials of its own names for the buttons.
struct key_binding {
    SDLKey sym = SDLK_UNKNOWN;
    const Text* letter = nullptr;
    std::int32_t region = -1;
    click_handler handler = nullptr;
    bool repeats = false;
};

struct screen_entry {
    screen_id id{-1};                                 // the row's own id, checked against its place
    int (*draw)() = nullptr;                          // null: the id draws nothing (13)
    void (*bind)(handler_slots&) = nullptr;           // null: no click regions
    void (*on_enter)() = nullptr;                     // what entering starts or ends besides the slots
    void (*key)(const SDL_KeyboardEvent&) = nullptr;  // keys other than the number entry's
    Quantity Session::*amount = nullptr;              // the order amount of a game screen
    std::int32_t Session::*step = nullptr;            // and its multiplier step
    bool draw_failure_is_fatal = false;               // a failed drawing ends the program
    std::span<const key_binding> shortcuts{};         // keys for its buttons
};

// The table the screens install, one row per id in id order; it must outlive every use.
void install_screen_table(std::span<const screen_entry> table);

// The row of screen n; null for an id outside the table. Asking before a table is installed is a fault
// of the program: it ends with a message.
const screen_entry* screen_of(screen_id n);

}  // namespace kesh
