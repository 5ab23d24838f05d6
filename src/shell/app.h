// SPDX-License-Identifier: GPL-3.0-or-later
// The program: start-up, main loop and shutdown.
#pragma once

#include <SDL/SDL.h>

namespace kesh {

inline constexpr int kLoadingSteps = 167;

// 0 after a normal end, -1 when the start-up failed.
int run_program();

// The window icon, the window at the given depth (0: the desktop's) in the mode of set_display_options
// (by default the plain 768 x 512 window) and its caption. The 768 x 512 picture that the game draws
// into, or null after "Unable to set 768x512 video: " and SDL's error.
SDL_Surface* open_window(int depth);

// Every picture and font of the game, in the loading order, each followed by a loading step when the
// bar is on (the bar's pictures must be loaded then). The loading counter reached (0 without the bar),
// or -1 when something failed to load or the player closed the window.
int load_assets(bool with_loading_bar);

// Draws the bar for the step after counter and handles the pending events (SPACE pauses, closing the
// window quits). counter + 1, or 0 when the player asked to quit.
int loading_step(int counter, int total, SDL_Surface* screen);

// Everything before the main loop, the window at the given depth (0: the desktop's); 0, or -1 when
// something failed, or 1 when no display opens the window (init_video).
int start_up(int depth = 0);

}  // namespace kesh
