// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sizes: the options, the full-screen layout, the enlarged flip and the pointer brought back
// to the picture's coordinates, and Alt+Enter.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "realm/realm.h"
#include "screen_fixture.h"
#include "shell/app.h"
#include "shell/display.h"
#include "shell/language_choice.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

TEST(DisplayOptions, CommandLineAndEnvironment) {
    struct Case {
        std::vector<const char*> args;
        const char* env_scale;
        const char* env_fullscreen;
        options_outcome outcome;
        int scale;
        bool fullscreen;
    } cases[] = {
        {{}, nullptr, nullptr, options_outcome::play, 1, false},
        {{"--scale", "2"}, nullptr, nullptr, options_outcome::play, 2, false},
        {{"--scale=4"}, nullptr, nullptr, options_outcome::play, 4, false},
        {{"--fullscreen", "--scale", "3"}, nullptr, nullptr, options_outcome::play, 3, true},
        {{}, "3", "1", options_outcome::play, 3, true},
        {{}, nullptr, "0", options_outcome::play, 1, false},
        {{}, nullptr, "", options_outcome::play, 1, false},
        {{"--scale", "2"}, "4", nullptr, options_outcome::play, 2, false},  // the argument wins
        {{"--help"}, nullptr, nullptr, options_outcome::help, 1, false},
        {{"-h", "--scale", "9"}, nullptr, nullptr, options_outcome::help, 1, false},
        {{"--scale", "9", "--help"}, "0", "maybe", options_outcome::help, 1, false},
        {{"--version"}, nullptr, nullptr, options_outcome::version, 1, false},
        {{"--fullscreen", "--version"}, "9", nullptr, options_outcome::version, 1, false},
        {{"--scale", "--help"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale", "0"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale", "5"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale", "2x"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale", "-1"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--scale="}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"--window"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{"2"}, nullptr, nullptr, options_outcome::error, 1, false},
        {{}, "9", nullptr, options_outcome::error, 1, false},
        {{}, "", nullptr, options_outcome::error, 1, false},
        {{}, nullptr, "maybe", options_outcome::error, 1, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"kesh"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* a : argv)
            shown += std::string(a) + " ";
        SCOPED_TRACE(shown + "KESH_SCALE=" + (c.env_scale ? c.env_scale : "(unset)") +
                     " KESH_FULLSCREEN=" + (c.env_fullscreen ? c.env_fullscreen : "(unset)"));
        const options_reading r =
            read_options(static_cast<int>(argv.size()), argv.data(), c.env_scale, c.env_fullscreen);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == options_outcome::error) {
            EXPECT_FALSE(r.message.empty());
        } else if (c.outcome == options_outcome::play) {
            EXPECT_EQ(r.options.scale, c.scale);
            EXPECT_EQ(r.options.fullscreen, c.fullscreen);
        }
    }
}

// A refused value is echoed cut and without its control characters.
TEST(DisplayOptions, ARefusedValueIsEchoedCutAndPrintable) {
    const std::string huge = "--lang=" + std::string(10000, 'x');
    const char* escape = "--lang=\x1b]0;title\x07";
    const char* argv1[] = {"kesh", huge.c_str()};
    const options_reading r1 = read_options(2, argv1, nullptr, nullptr);
    ASSERT_EQ(r1.outcome, options_outcome::error);
    EXPECT_EQ(r1.message,
              "kesh: --lang takes a language code such as en or cs, not \"" + std::string(60, 'x') + "...\"");
    const char* argv2[] = {"kesh", escape};
    const options_reading r2 = read_options(2, argv2, nullptr, nullptr);
    ASSERT_EQ(r2.outcome, options_outcome::error);
    EXPECT_EQ(r2.message, "kesh: --lang takes a language code such as en or cs, not \"?]0;title?\"");
}

// A language asked for by --lang that the game cannot speak is named in one line, with the languages it
// has; Czech, and a language that is spoken, say nothing.
TEST(DisplayOptions, LangWithoutACatalogueSaysSo) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kesh-language-note";
    std::filesystem::create_directories(folder / "en" / "LC_MESSAGES");
    std::filesystem::create_directories(folder / "empty" / "LC_MESSAGES");  // a folder with no catalogue
    std::ofstream(folder / "en" / "LC_MESSAGES" / "kesh.mo") << "x";
    struct Case {
        const char* asked;
        bool spoken;
        bool said;
    } cases[] = {
        {"fr", false, true}, {"EN", false, true},  {"de_DE.UTF-8", false, true},
        {"en", true, false}, {"cs", false, false}, {"cs_CZ.UTF-8", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string note = language_note(c.asked, c.spoken, folder.string());
        EXPECT_EQ(!note.empty(), c.said);
        if (!c.said) continue;
        EXPECT_EQ(note.find('\n'), std::string::npos);  // one line
        EXPECT_NE(note.find(c.asked), std::string::npos) << note;
        EXPECT_NE(note.find("(the game has cs, en)"), std::string::npos) << note;
    }
    std::filesystem::remove_all(folder);
}

TEST(DisplayOptions, LanguageChosenAsGettextProgramsChooseIt) {
    struct Case {
        const char* option;
        language_environment env;
        const char* chosen;
    } cases[] = {
        {nullptr, {}, ""},
        {"en", {"de", "cs_CZ.UTF-8", nullptr, nullptr}, "en"},
        {nullptr, {nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "en_GB.UTF-8"},
        {nullptr, {nullptr, nullptr, "en_US.UTF-8", "cs_CZ.UTF-8"}, "en_US.UTF-8"},
        {nullptr, {nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "cs_CZ.UTF-8"},
        {nullptr, {"en:de", nullptr, nullptr, "cs_CZ.UTF-8"}, "en:de"},
        {nullptr, {"", nullptr, nullptr, "cs_CZ.UTF-8"}, "cs_CZ.UTF-8"},
        // gettext ignores LANGUAGE under the C locale.
        {nullptr, {"en", nullptr, nullptr, nullptr}, ""},
        {nullptr, {"en", "C", nullptr, "en_US.UTF-8"}, ""},
        {nullptr, {"en", nullptr, nullptr, "C.UTF-8"}, ""},
        {nullptr, {"en", nullptr, "POSIX", nullptr}, ""},
        {nullptr, {nullptr, "", "", "en_US.UTF-8"}, "en_US.UTF-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosen_language(c.option, c.env), c.chosen)
            << (c.option ? c.option : "-") << " " << (c.env.language ? c.env.language : "-") << " "
            << (c.env.lc_all ? c.env.lc_all : "-") << " " << (c.env.lang ? c.env.lang : "-");
}

// Without an X display SDL would pick a text-mode driver and draw into the terminal; a driver asked for
// by name is the player's choice.
TEST(DisplayOptions, RefusesToStartWithoutADisplayUnlessADriverIsAskedFor) {
    struct Case {
        const char* display;
        const char* driver;
        bool refused;
    } cases[] = {
        {nullptr, nullptr, true},  {"", "", true},       {"", nullptr, true},  {":0", nullptr, false},
        {nullptr, "dummy", false}, {"", "aalib", false}, {":1", "x11", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " SDL_VIDEODRIVER=" + (c.driver ? c.driver : "(unset)"));
        const std::string why = display_refusal(c.display, c.driver);
        EXPECT_EQ(!why.empty(), c.refused);
        EXPECT_EQ(why.find('\n'), std::string::npos);  // one line
    }
}

TEST(DisplayOptions, FullScreenTakesTheLargestWholeFactorCentred) {
    struct Case {
        int display_w, display_h;
        display_layout expected;
    } cases[] = {
        {1920, 1080, {2, 1920, 1080, 192, 28}},
        {3840, 2160, {4, 3840, 2160, 384, 56}},
        {2560, 1440, {2, 2560, 1440, 512, 208}},
        {1536, 1024, {2, 1536, 1024, 0, 0}},  // exactly twice
        {1535, 1024, {1, 1535, 1024, 383, 256}},
        {1366, 768, {1, 1366, 768, 299, 128}},
        {640, 480, {1, 768, 512, 0, 0}},  // smaller than the picture: the picture's own size
        {0, 0, {1, 768, 512, 0, 0}},      // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.display_w) + "x" + std::to_string(c.display_h));
        const display_layout l = fullscreen_layout(c.display_w, c.display_h);
        EXPECT_EQ(l.factor, c.expected.factor);
        EXPECT_EQ(l.width, c.expected.width);
        EXPECT_EQ(l.height, c.expected.height);
        EXPECT_EQ(l.x, c.expected.x);
        EXPECT_EQ(l.y, c.expected.y);
    }
}

Uint32 raw_pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The picture's pixels, row by row.
std::vector<Uint32> pixels_of(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(raw_pixel(s, x, y));
    return out;
}

struct Mode {
    const char* name;
    display_options options;
    int desktop_w, desktop_h;
};
const Mode kModes[] = {
    {"window x2", {2, false}, 0, 0},
    {"window x3", {3, false}, 0, 0},
    {"full screen 1920x1080 (x2)", {1, true}, 1920, 1080},
    {"full screen 1366x768 (x1, centred)", {3, true}, 1366, 768},
};

class DisplayTest : public ScreenTest {
  public:
    void TearDown() override {
        // Every test leaves the plain window, as the other suites expect it.
        EXPECT_TRUE(set_display({1, false}));
        EXPECT_EQ(window(), display_window());
        set_desktop_size(0, 0);
        ScreenTest::TearDown();
    }
    void set_mode(const Mode& m) {
        set_desktop_size(m.desktop_w, m.desktop_h);
        ASSERT_TRUE(set_display(m.options));
    }
    // Puts the event through the program's own pump.
    bool pump(SDL_Event e) {
        EXPECT_EQ(SDL_PushEvent(&e), 0);
        return pump_event();
    }
    bool pump_motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
        return pump(e);
    }
    // The window's pixels that are not the picture enlarged in place, or black around it.
    static int wrong_pixels(const std::vector<Uint32>& unscaled) {
        const display_layout l = current_layout();
        SDL_Surface* shown = display_window();
        EXPECT_EQ(shown->format->BytesPerPixel, 4);
        EXPECT_EQ(shown->w, l.width);
        EXPECT_EQ(shown->h, l.height);
        const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
        int wrong = 0;
        for (int y = 0; y < shown->h; ++y) {
            for (int x = 0; x < shown->w; ++x) {
                const int px = x - l.x, py = y - l.y;
                const bool inside = px >= 0 && py >= 0 && px < 768 * l.factor && py < 512 * l.factor;
                const Uint32 want =
                    inside ? unscaled[static_cast<std::size_t>(py / l.factor * 768 + px / l.factor)] : black;
                if (raw_pixel(shown, x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "window pixel " << x << "," << y << " is not the picture's";
            }
        }
        return wrong;
    }
    static SDL_Event key_event(Uint8 type, SDLKey sym, SDLMod mod) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
};

TEST_F(DisplayTest, AnEnlargedFlipShowsThePictureEnlargedExactly) {
    enter(MAIN_MENU);
    redraw();
    hover_region(1);  // the highlight is part of the picture too
    ASSERT_EQ(window(), display_window());
    const std::vector<Uint32> unscaled = pixels_of(window());

    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        set_mode(m);
        ASSERT_NE(window(), display_window());
        ASSERT_EQ(window()->w, 768);
        ASSERT_EQ(window()->h, 512);
        // The picture drawn so far is on show at once (the loading bar is drawn once per step).
        EXPECT_EQ(wrong_pixels(unscaled), 0);
        redraw();
        EXPECT_EQ(pixels_of(window()), unscaled) << "the game's own picture changed with the window";
        EXPECT_EQ(wrong_pixels(unscaled), 0);
    }
    // Back in the plain window, the picture is the window again and has come along.
    ASSERT_TRUE(set_display({1, false}));
    EXPECT_EQ(window(), display_window());
    EXPECT_EQ(pixels_of(window()), unscaled);
}

// Later flips enlarge only the rows that changed: whatever changes, a few rows or all, the window
// shows the picture exactly, in every mode, and after the mode changes again.
TEST_F(DisplayTest, EveryLaterChangeShowsInTheEnlargedWindow) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        set_mode(m);
        enter(MAIN_MENU);
        redraw();
        EXPECT_EQ(wrong_pixels(pixels_of(window())), 0);
        for (int region : {1, 2, 1}) {
            hover_region(region);  // a few rows change
            EXPECT_EQ(wrong_pixels(pixels_of(window())), 0) << region;
        }
        // The first and the last row, alone.
        for (int y : {0, 511}) {
            SDL_Rect line{0, static_cast<Sint16>(y), 768, 1};
            SDL_FillRect(window(), &line, SDL_MapRGB(window()->format, 200, 10, 10));
            flip_screen();
            EXPECT_EQ(wrong_pixels(pixels_of(window())), 0) << y;
        }
        enter(GAME_MENU);  // everything changes
        redraw();
        EXPECT_EQ(wrong_pixels(pixels_of(window())), 0);
        redraw();  // nothing does
        EXPECT_EQ(wrong_pixels(pixels_of(window())), 0);
    }
}

// For every region of the main menu and the game menu (the end-turn circle reaches the picture's right
// edge), the points on and just inside its borders: each of the window pixels that show such a point
// hovers what the point hovers unscaled; the black around the picture hovers nothing.
TEST_F(DisplayTest, AnEnlargedPointerHitsTheRegionsOfTheUnscaledOne) {
    realm().player_name.set("Karel");
    realm().realm_name.set("Kesh");
    new_game();
    for (screen_id screen : {MAIN_MENU, GAME_MENU}) {
        enter(screen);
        redraw();
        std::vector<std::pair<int, int>> points;
        for (const click_region& r : regions()) {
            if (r.x == -2) continue;
            if (r.h == -1) {
                for (int d : {-r.w, -r.w + 1, r.w - 1, r.w}) {
                    points.push_back({r.x + d, r.y});
                    points.push_back({r.x, r.y + d});
                }
            } else {
                for (int x : {r.x, r.x + 1, r.x + r.w - 1, r.x + r.w})
                    points.push_back({x, r.y + r.h / 2});
                for (int y : {r.y, r.y + 1, r.y + r.h - 1, r.y + r.h})
                    points.push_back({r.x + r.w / 2, y});
            }
        }
        points.push_back({767, 352});  // inside the end-turn circle, on the picture's last column
        for (const Mode& m : kModes) {
            SCOPED_TRACE(m.name);
            set_mode(m);
            redraw();
            const display_layout l = current_layout();
            for (auto [px, py] : points) {
                if (px < 0 || py < 0 || px >= 768 || py >= 512) continue;
                const int expected = hit_test(px, py);
                for (int j : {0, l.factor - 1}) {
                    for (int k : {0, l.factor - 1}) {
                        ASSERT_TRUE(pump_motion(l.x + px * l.factor + j, l.y + py * l.factor + k));
                        EXPECT_EQ(input().hover_region, expected)
                            << "screen " << screen << ", point " << px << "," << py << " (+" << j << ",+" << k
                            << ")";
                    }
                }
            }
            if (l.x > 0) {
                // Just right of the picture, beside the end-turn circle, and just left of it.
                ASSERT_TRUE(pump_motion(l.x + 768 * l.factor, l.y + 352 * l.factor));
                EXPECT_EQ(input().hover_region, -1);
                ASSERT_TRUE(pump_motion(l.x - 1, l.y + 100 * l.factor));
                EXPECT_EQ(input().hover_region, -1);
            }
        }
        ASSERT_TRUE(set_display({1, false}));
    }
}

TEST_F(DisplayTest, AnEnlargedPressRunsTheHandlerUnderIt) {
    enter(MAIN_MENU);
    redraw();
    const click_region settings = regions()[4];  // "Nastavení"
    set_mode(kModes[2]);
    redraw();
    const display_layout l = current_layout();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<Uint16>(l.x + (settings.x + settings.w / 2) * l.factor);
    e.button.y = static_cast<Uint16>(l.y + (settings.y + settings.h / 2) * l.factor);
    EXPECT_TRUE(pump(e));
    EXPECT_EQ(input().current_screen, SETTINGS);
}

// Alt+Enter switches on the name screen without taking the name, toggles once while held, and leaves
// a plain Enter to the name editor; during the loading it switches too and the loading goes on.
TEST_F(DisplayTest, AltEnterTogglesAnywhereAndOnlyThat) {
    set_desktop_size(1920, 1080);
    realm().player_name.set("Ab");
    EXPECT_TRUE(pump(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(current_display().fullscreen);
    EXPECT_EQ(current_layout().factor, 2);
    EXPECT_TRUE(pump(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)));  // key repeat
    EXPECT_TRUE(current_display().fullscreen);
    EXPECT_EQ(input().current_screen, PLAYER_NAME_ENTRY);
    EXPECT_EQ(realm().player_name.get(), "Ab");
    EXPECT_TRUE(pump(key_event(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(pump(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT)));
    EXPECT_FALSE(current_display().fullscreen);
    EXPECT_EQ(window(), display_window());
    EXPECT_TRUE(pump(key_event(SDL_KEYUP, SDLK_RETURN, KMOD_NONE)));

    EXPECT_TRUE(pump(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE)));
    EXPECT_EQ(input().current_screen, REALM_NAME_ENTRY);

    SDL_Event press = key_event(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT);
    ASSERT_EQ(SDL_PushEvent(&press), 0);
    EXPECT_EQ(loading_step(5, kLoadingSteps, window()), 6);
    EXPECT_TRUE(current_display().fullscreen);
    SDL_Event release = key_event(SDL_KEYUP, SDLK_KP_ENTER, KMOD_NONE);
    ASSERT_EQ(SDL_PushEvent(&release), 0);
    EXPECT_EQ(loading_step(6, kLoadingSteps, window()), 7);
}

}  // namespace
}  // namespace kesh::testing

namespace kesh::testing {
namespace {

TEST(FittingScale, TheLargestFactorTheDisplayHolds) {
    struct Case {
        int scale, w, h, fits;
    } cases[] = {
        {4, 1024, 768, 1},  {4, 1600, 1200, 2}, {4, 1920, 1080, 2},
        {4, 3840, 2160, 4}, {3, 3840, 2160, 3}, {2, 0, 0, 2},  // a display of unknown size: as asked
        {2, 640, 480, 1},                                      // smaller than the picture: unscaled
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitting_scale(c.scale, c.w, c.h), c.fits) << c.scale << " on " << c.w << "x" << c.h;
}

TEST_F(DisplayTest, AWindowLargerThanTheDisplayOpensAtTheLargestScaleThatFitsAndSaysSo) {
    set_desktop_size(1920, 1080);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(set_display({4, false}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(current_display().scale, 2);
    EXPECT_EQ(current_layout().width, 1536);
    EXPECT_NE(said.find("--scale 4"), std::string::npos) << said;
    EXPECT_NE(said.find("scale 2"), std::string::npos) << said;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(set_display({2, false}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace kesh::testing
