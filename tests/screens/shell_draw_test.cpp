// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives on the real fonts: the Czech letters, line breaking, the column layout, the items.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL/SDL_ttf.h>

#include "common/files.h"
#include "common/language.h"
#include "screen_fixture.h"
#include "shell/app.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh::testing {
namespace {

using DrawTest = ScreenTest;

int lines_of(const char* text, int width) {
    TTF_Font* f = assets().font_large;
    return draw_text_block(nullptr, 0, 0, width, f, text, kBlack) / TTF_FontLineSkip(f);
}

TEST_F(DrawTest, LineBreaking) {
    TTF_Font* f = assets().font_large;
    const char* defeat = "Nepřítel zabil všechny Tvé draky a s nimi i Tvé sny....";
    const int word = text_width(f, "Zpět");
    struct Case {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        // Exactly as wide as the column, measured as drawn (with its Czech letters): one line.
        {defeat, text_width(f, defeat), 1},
        {defeat, text_width(f, defeat) - 1, 2},
        // A word wider than the column stands alone and overflows; the rest goes on.
        {"Dlouhatanánskéslovo ab", text_width(f, "ab"), 2},
        {"aa bb cc", text_width(f, "aa bb"), 2},
        {"Zpět Zpět Zpět", word, 3},
        {"Zpět Zpět Zpět", 16384, 1},
        {"", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(draw_text_block(window(), 0, 0, 100, f, nullptr, kBlack), 0);
    // A non-positive width still ends: one word per line.
    EXPECT_EQ(lines_of("a b c", 0), 3);
}

// The lines a block shows, as (row, width) of each text put on the window.
std::vector<std::pair<int, int>> g_drawn;
void note_drawn(Drawn kind, SDL_Surface* s, int, int y, TTF_Font*, std::string_view) {
    if (kind == Drawn::text) g_drawn.emplace_back(y, s->w);
}

// The same breaking done the slow, obvious way: the whole line re-measured as drawn after every word.
std::vector<std::pair<int, int>> reference_lines(TTF_Font* f, const std::string& text, int width) {
    std::vector<std::pair<int, int>> out;
    std::size_t pos = 0;
    for (int row = 0; pos < text.size(); ++row) {
        std::string line;
        int measured = 0, words = 0;
        std::size_t word_start = pos, before = 0;
        while (measured < width && pos < text.size()) {
            word_start = pos;
            before = line.size();
            line.push_back(text[pos++]);
            while (pos < text.size() && text[pos] != ' ')
                line.push_back(text[pos++]);
            ++words;
            measured = text_width(f, line);
        }
        if (measured > width && words > 1) {
            pos = word_start;
            line.resize(before + 1);
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            out.emplace_back(row * TTF_FontLineSkip(f), text_width(f, line.substr(first)));
    }
    return out;
}

TEST_F(DrawTest, BreaksLinesAsMeasuringTheWholeLineWould) {
    // Czech sentences with the letters whose bounding boxes stick out of their advance (ď, ť, f).
    const std::string czech = std::string(
                                  "Tvé získávání potravy probudilo Démony země, kteří zničili všechno "
                                  "Tvé jídlo a zabili některé z lidí, kteří ničili jejich lesy.") +
                              " " + "Ďábelský ťuhýk ff fi ŘÍŠE Ůů Ýý Ňň Ěě Čč Žž Šš 0123456789 (a, b.) y, r,";
    const std::string blanks = "a  b   c    " + std::string(40, ' ') + "d";
    set_draw_observer(&note_drawn);
    for (TTF_Font* f : {assets().font_tiny, assets().font_small, assets().font_large, assets().font_huge,
                        assets().font_book}) {
        for (const std::string& text : {czech, blanks}) {
            for (int width : {1, 40, 97, 200, 333, 704, 16384}) {
                g_drawn.clear();
                draw_text_block(window(), 0, 0, width, f, text.c_str(), kBlack);
                const auto expected = reference_lines(f, text, width);
                // Only the rows the window shows are drawn.
                std::vector<std::pair<int, int>> shown;
                for (const auto& l : expected)
                    if (l.first < window()->h) shown.push_back(l);
                EXPECT_EQ(g_drawn, shown) << "width " << width << ": " << text;
            }
        }
    }
    set_draw_observer(nullptr);
}

TEST_F(DrawTest, AFontThatDrawsNoLettersIsRefusedByName) {
    const std::optional<std::string> whole = read_file("fonts/UOT.ttf");
    ASSERT_TRUE(whole);
    // Cut in half, the file still opens, but its glyphs show nothing.
    ASSERT_TRUE(write_file_replace("temp/half.ttf", whole->substr(0, whole->size() / 2)));
    struct Case {
        const char* path;
        bool opens;
        const char* said;
    } cases[] = {
        {"fonts/UOT.ttf", true, ""},
        {"temp/half.ttf", false, "Unable to render with font temp/half.ttf: the letters do not show\n"},
        {"temp/none.ttf", false, "Unable to open font: "},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        TTF_Font* f = open_font(c.path, 16);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(f != nullptr, c.opens) << c.path;
        EXPECT_EQ(said.substr(0, std::strlen(c.said)), c.said) << c.path;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.opens ? 0 : 1) << said;
        if (f) TTF_CloseFont(f);
    }
}

// The leftmost pixel of the given colour in rows y..y+h, or -1.
int leftmost(ScreenTest& t, int y, int h, SDL_Color c) {
    for (int x = 0; x < 768; ++x) {
        if (t.has_colour(x, y, 1, h, c)) return x;
    }
    return -1;
}

TEST_F(DrawTest, ContinuedLinesDropTheirLeadingBlank) {
    TTF_Font* f = assets().font_large;
    const int L = TTF_FontLineSkip(f);
    SDL_FillRect(window(), nullptr, SDL_MapRGB(window()->format, 255, 255, 255));
    const int used = draw_text_block(window(), 0, 100, text_width(f, "HH"), f, "HH HH", kBlack);
    ASSERT_EQ(used, 2 * L);
    const int first = leftmost(*this, 0, L, kBlack);
    ASSERT_GE(first, 100);
    EXPECT_EQ(leftmost(*this, L, L, kBlack), first);
}

// Sizes are kept per font and text: each font keeps its own, equal to measuring the UTF-8 form afresh,
// also after a font's table has started afresh.
TEST_F(DrawTest, KeptSizesMatchFreshMeasuring) {
    const std::string text = "Čeští rytíři útočí";
    const std::string utf8 = text;
    for (int round = 0; round < 2; ++round) {
        for (TTF_Font* f : {assets().font_small, assets().font_large, assets().font_book}) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(f, utf8.c_str(), &w, &h), 0);
            EXPECT_EQ(text_width(f, text), w);
            EXPECT_EQ(text_height(f, text), h);
        }
        for (int i = 0; i < 9000; ++i)
            text_width(assets().font_small, std::to_string(i));
    }
}

// Overlays are run-length encoded while they load, against the window, and that leaves no mark on it
// (this frame is opaque in its corner).
TEST_F(DrawTest, OverlaysAreEncodedAtLoadWithoutAMark) {
    SDL_Surface* s = window();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    SDL_Surface* frame = load_image("graphics/buildframes.gif", true);
    ASSERT_NE(frame, nullptr);
    if (!on_sdl12_compat()) {
        EXPECT_TRUE(frame->flags & SDL_RLEACCEL);
        EXPECT_EQ(frame->pixels, nullptr);  // the plain pixels are given back
    }
    const SDL_Color c = pixel(0, 0);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.g, 20);
    EXPECT_EQ(c.b, 30);
    SDL_FreeSurface(frame);
}

TEST_F(DrawTest, MenuColumnLayout) {
    const int L = TTF_FontLineSkip(assets().font_large);
    const ItemPos one = menu_column_layout(0, 1, 100, L);
    EXPECT_EQ(one.x, 334);
    EXPECT_EQ(one.y, 480 - L);
    for (int i = 0; i < 8; ++i) {
        const ItemPos p = menu_column_layout(i, 8, 51, L);
        EXPECT_EQ(p.x, 384 - 25);
        EXPECT_EQ(p.y, 172 - L + 44 * i) << i;
    }
}

TEST_F(DrawTest, ItemTakesHoverColourAndRegistersItsDrawnSize) {
    TTF_Font* f = assets().font_large;
    SDL_Rect expected = draw_text(nullptr, 0, 0, f, "Konec", kIdleRed);
    input().hover_region = 1;
    input().table.count = 0;
    ASSERT_EQ(draw_item(0, 10, 10, f, "Konec"), 0);   // region 0: idle
    ASSERT_EQ(draw_item(1, 10, 100, f, "Konec"), 0);  // region 1: hovered
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].x, 10);
    EXPECT_EQ(rs[0].y, 10);
    EXPECT_EQ(rs[0].w, expected.w);
    EXPECT_EQ(rs[0].h, expected.h);
    EXPECT_TRUE(has_colour(10, 10, rs[0].w, rs[0].h, kIdleRed));
    EXPECT_FALSE(has_colour(10, 10, rs[0].w, rs[0].h, kHoverRed));
    EXPECT_TRUE(has_colour(10, 100, rs[1].w, rs[1].h, kHoverRed));
}

TEST_F(DrawTest, LoadingBarGrowsToTheWindowWidth) {
    // An opaque red bar of the window's width stands in for the picture, so the drawn part shows.
    SDL_Surface* held = assets().loading_line;
    SDL_Surface* bar = SDL_CreateRGBSurface(SDL_SWSURFACE, 768, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(bar, nullptr, SDL_MapRGB(bar->format, 255, 0, 0));
    assets().loading_line = bar;
    auto bar_width = [&](int counter) {
        SDL_FillRect(window(), nullptr, SDL_MapRGB(window()->format, 0, 0, 255));
        EXPECT_EQ(loading_step(counter, kLoadingSteps, window()), counter + 1);
        int w = 0;
        while (w < 768 && pixel(w, 1).r == 255)
            ++w;
        return w;
    };
    struct Case {
        int counter;
        int width;
    } cases[] = {{0, 131}, {1, 135}, {2, 139}, {3, 143}, {165, 764}, {166, 768}};
    for (const Case& c : cases)
        EXPECT_EQ(bar_width(c.counter), c.width) << c.counter;
    // Events made during the loading are discarded; a quit request ends it.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    EXPECT_EQ(loading_step(5, kLoadingSteps, window()), 6);
    EXPECT_EQ(SDL_PollEvent(&e), 0);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(loading_step(5, kLoadingSteps, window()), 0);
    assets().loading_line = held;
    SDL_FreeSurface(bar);
}

TEST_F(DrawTest, ShownTextsAreWholeUtf8) {
    // Every sequence the renderer cannot take as it stands becomes one '?' per byte it takes: SDL_ttf
    // ends a text at U+0000 (which an overlong form gives) and switches its byte order at U+FFFE.
    struct Case {
        const char* what;
        std::string text;
        const char* shown;
    } cases[] = {
        {"Czech letters", "Kůň", "Kůň"},
        {"Slovak letters", "Voľby", "Voľby"},
        {"a C1 control", "\xC2\x81x", "?x"},
        {"Windows-1250 bytes", "K\xF9\xF2", "K??"},
        {"a lead byte at the end", "a\xC3", "a?"},
        {"beyond the basic plane", "\xF0\x9F\x90\x89!", "?!"},
        {"an overlong NUL",
         "Nastav\xE0\x80\x80"
         "en\xC3\xAD",
         "Nastav???ení"},
        {"an overlong two-byte form", "\xC0\xAFx", "??x"},
        {"a surrogate", "O \xED\xA0\x80Kesh", "O ???Kesh"},
        {"U+FFFE", "O \xEF\xBF\xBEKesh", "O ?Kesh"},
        {"U+FFFF", "\xEF\xBF\xBFx", "?x"},
        {"a NUL", std::string("a\0b", 3), "a?b"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a stray continuation byte", "\x80x", "?x"},
        {"a sequence cut short", "\xE2\x82x", "??x"},
    };
    // The same in every language: no text's bytes are read otherwise in another.
    for (const char* language : {"", "en"}) {
        ASSERT_EQ(use_language(language, tree() + "/locale"), *language != '\0');
        for (const Case& c : cases)
            EXPECT_EQ(shown_utf8(c.text), c.shown) << c.what << " in " << language;
    }
    use_language("", tree() + "/locale");
    // A text beyond what any screen shows is cut, never handed whole to the renderer.
    EXPECT_EQ(shown_utf8(std::string(5 << 20, 'x')).size(), 64u << 10);
}

}  // namespace
}  // namespace kesh::testing
