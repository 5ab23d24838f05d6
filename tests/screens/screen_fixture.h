// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the screen tests: the real shell on SDL's dummy video driver.
//
// Once per test binary, on the first SetUp:
//   - SDL_VIDEODRIVER=dummy; SDL and SDL_ttf are initialised and the window is opened at 32 bits through
//     the program's own open_window (depth 0 would give an 8-bit palette under the dummy driver);
//   - the staged data tree (KESH_TREE, or the environment variable of that name) is copied into a
//     temporary folder, which becomes the working directory, so tests may write files freely;
//   - every picture and font is loaded with load_assets(false) (no loading bar), and world_init() runs.
// Before every test: the writable folders games/, gamedata/ and temp/ are emptied, and the session,
// the realm (names included), the input state, the hall of fame and the name lists are reset; the
// random generator is seeded with 1. The current screen is then PLAYER_NAME_ENTRY as after start-up;
// call enter() to go elsewhere.
//
// Events go through the real dispatch_input, exactly as pump_event passes them on:
//     enter(MAIN_MENU);
//     redraw();                                  // registers the regions of the current screen
//     move(100, 200);                            // hover ('m'), then redraw() to see the highlight
//     press(100, 200);                           // a button press ('c'): runs the handler under it
//     press_region(3);                           // a press in the middle of region 3
//     key(SDLK_a, 'a');                          // a key press ('k') with its Unicode character
//     EXPECT_EQ(regions().size(), 9u);
//     EXPECT_EQ(pixel(10, 10).r, 255);
#pragma once

#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "common/numbers.h"

#include "shell/input.h"

namespace kesh::testing {

class ScreenTest : public ::testing::Test {
  public:
    void SetUp() override;
    // Every drawing of the test registered its regions in its screen's order.
    void TearDown() override;

    // The working directory: a private copy of the staged tree.
    static const std::string& tree();

    void enter(screen_id screen);
    // draw_current_screen(): empties the region table and draws the current screen; a region drawn out of
    // its screen's order fails the test.
    int redraw();

    // Mouse movement to (x, y): kind 'm'.
    void move(int x, int y);
    // Button press (kind 'c'); the handler's result. Any button: SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP...
    std::int32_t press(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // Button release: kind 'm', like the program.
    void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // A press in the middle of region i of the last drawing (a rectangle's centre or a circle's).
    std::int32_t press_region(int i);
    // Moves the pointer into the middle of region i and redraws.
    void hover_region(int i);
    // A key press with its key symbol and its Unicode character (as with translation on), then its
    // release.
    void key(SDLKey sym, Uint16 unicode = 0);

    // The regions registered by the last drawing, in order.
    std::vector<click_region> regions() const;
    // The colour of the window's pixel at (x, y).
    SDL_Color pixel(int x, int y) const;
    // Whether the rectangle holds a pixel of this colour (within a few steps: the ink of a stroke's middle).
    bool has_colour(int x, int y, int w, int h, SDL_Color c) const;
    // The leftmost nearly black pixel in the rows y .. y + h, or -1 (the edges of thin strokes are
    // blended with the background, so exact black may start a few pixels in).
    int leftmost_dark(int y, int h) const;
    // Expects the black line of the small font in the band at y to be this text, centred on the window.
    void expect_centred_line(int y, const std::string& text) const;
};

// The window's surface (32 bits).
SDL_Surface* window();

// Queues one deed of every kind for each side that can do it (the player only some), each of 5 units
// (an attack of 5 knights and 2 horsemen) and strength 40, as the news of a turn of war tells them.
// Returns how many were queued.
int queue_every_deed();

// Whether this SDL 1.2 is sdl12-compat, SDL 1.2's interface over SDL 2 (it numbers its versions from
// 1.2.50): its conversions and blits round a partly clear pixel otherwise (by at most 2 of 255 a
// channel), and it keeps a run-length encoded picture's plain pixels.
bool on_sdl12_compat();
constexpr int kCompatRounding = 2;
// The chronicle of a long game under the current names: per-turn copies of `turns` turns from `first`
// (their values up to `top`), the copy in the middle damaged, two reports of the player's spies; the realm
// stands at the last turn.
void write_chronicle(Quantity first, int turns, Quantity top);
// A last turn in which everything changed from the realm as it stands: every kind of line of the
// turn's account.
void keep_eventful_turn();
// Three realms at war that between them give every piece of counsel (see turn/counsel.h), put over
// whatever realm the test has: 0 undefended and short of everything, 1 half defended against the great
// army its spies counted (the news file says so), 2 a new game's realm in the last turns of the peace.
inline constexpr int kCounselRealms = 3;
void counsel_realm(int which);

}  // namespace kesh::testing
