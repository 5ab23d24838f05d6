// SPDX-License-Identifier: GPL-3.0-or-later
// The window the player sees. The game always draws into one 768 x 512 picture (assets().screen), and
// every click region and layout is in its coordinates. The window may show that picture enlarged by a
// whole factor, or full screen, centred on black; then the picture is a surface of its own and each
// flip copies it into the window, and mouse positions are brought back to the picture's coordinates
// before the dispatch sees them. At factor 1 in a window the picture is the window itself, as it always
// was. Every flip of the game goes through flip_screen().
#pragma once

#include <string>

#include <SDL/SDL.h>

namespace kesh {

inline constexpr int kMaxScale = 4;
// Where a pointer outside the picture (on the black border of full screen) is placed: far beyond every
// region, so that it hovers and hits nothing.
inline constexpr Uint16 kOffPicture = 0xFFFF;

struct display_options {
    int scale = 1;  // the window's factor, 1..kMaxScale
    bool fullscreen = false;
};

// What the command line (and before it the environment) asks for: play, print the help or the version,
// or refuse.
enum class options_outcome { play, help, version, error };
struct options_reading {
    options_outcome outcome = options_outcome::play;
    display_options options;
    std::string message;          // why an error
    bool language_given = false;  // --lang CODE: the language of the texts, over the environment's
    std::string language;
};
// env_scale, env_fullscreen: the values of KESH_SCALE and KESH_FULLSCREEN, null when unset. The
// arguments win over the environment.
options_reading read_options(int argc, const char* const* argv, const char* env_scale,
                             const char* env_fullscreen);
// The text of `kesh --help`.
const char* usage_text();
// The line that says a language asked for by --lang is not spoken, or empty: without it a code that has
// no catalogue in `catalogues` (fr, or EN for en) would fall back to Czech without a word. `spoken`: what
// use_language returned. The locale's choice stays silent, as gettext's does.
std::string language_note(const std::string& asked, bool spoken, const std::string& catalogues);
// Why the window cannot open, or empty: with neither an X display (DISPLAY) nor a video driver asked for
// (SDL_VIDEODRIVER), SDL would fall back to drawing into the terminal. Null or empty values count as unset.
std::string display_refusal(const char* display, const char* video_driver);

// Initialises SDL's video: with the driver SDL_VIDEODRIVER names, or else with the first that opens a
// window on a display, never one that draws into the terminal. 0; -1 when the named driver failed; 1 when
// no display opens, which it says on stderr naming the display it tried.
int init_video();

// The factor, the window's size and where the picture's top-left corner stands in it.
struct display_layout {
    int factor = 1;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};
display_layout window_layout(int scale);
// Full screen on a display of this size: the largest whole factor that fits, centred. A display smaller
// than the picture (or of unknown size, 0) gets the picture unscaled.
display_layout fullscreen_layout(int display_w, int display_h);

// The largest factor up to `scale` whose window fits a display of this size (at least 1); `scale` itself
// when the size is unknown (0).
int fitting_scale(int scale, int display_w, int display_h);

// The mode the window opens in (before open_display).
void set_display_options(const display_options& options);
// Opens the window in the chosen mode at the given depth (0: the desktop's) and makes assets().screen
// the picture to draw into. Null after "Unable to set WxH video: " and SDL's error. A window enlarged
// beyond the display is opened at the largest factor that fits, with a line on the standard error stream
// (set_display does the same).
SDL_Surface* open_display(int depth);
// Changes the mode, keeping the picture on show. False when no window is left (neither the new mode nor
// the previous one could be set).
bool set_display(const display_options& options);
bool toggle_fullscreen();
// The current mode and the size of the display that full screen fits into. Tests set the size, as SDL's
// dummy driver does not know one.
display_options current_display();
display_layout current_layout();
void set_desktop_size(int w, int h);
// SDL's window surface (the picture itself at factor 1 in a window).
SDL_Surface* display_window();

// Shows the picture: enlarged into the window when the mode asks, then SDL_Flip.
void flip_screen();
// The same when nothing but `part` of the picture changed since the last flip (a step of the loading
// bar): only that part goes to the window where the window keeps what it was last given.
void flip_screen_part(const SDL_Rect& part);

// Alt+Enter toggles full screen wherever it is pressed; true when the event was that key, which then
// belongs to the window and not to the game. Held down, it toggles once. *alive becomes false when the
// toggle left no window.
bool window_event(const SDL_Event& event, bool* alive);
// Brings the pointer position of a mouse event from the window to the picture.
void to_picture(SDL_Event& event);

}  // namespace kesh
