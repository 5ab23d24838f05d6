// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads must read right: every text the screens draw, with numbers as wide as a long
// game makes them and every digit among them, is caught as the game's own drawing renders it, enlarged
// 3x and read back by tesseract, in every language the game has. At 16 points at most 2 % of the characters
// may come back wrong, and no digit may be misread at any size. Tesseract gives the same answer for the same
// picture, so the check is deterministic. Each language's lines are read in shares, one test each, so that
// the shares run side by side; a share runs one tesseract per font over its lines of that font, and holds its
// lines to the whole check.
//
// KESH_LEGIBILITY_KEEP=folder keeps the pictures and tesseract's answers there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL/SDL_ttf.h>

#include "common/files.h"
#include "common/language.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/manual_screen.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"
#include "storage/reports.h"

namespace fs = std::filesystem;

namespace kesh::testing {
namespace {

// One line as rendered: its font, its text (UTF-8) and its coverage (0 nothing .. 255 full ink).
struct Line {
    TTF_Font* font = nullptr;
    std::string text;
    int w = 0, h = 0;
    std::vector<Uint8> ink;
};

std::vector<Line> g_lines;
std::set<std::pair<TTF_Font*, std::string>> g_seen;

void catch_line(Drawn kind, SDL_Surface* s, int, int, TTF_Font* font, std::string_view utf8) {
    if (kind != Drawn::text || !font || !s || s->format->BytesPerPixel != 4) return;
    if (!g_seen.emplace(font, std::string(utf8)).second) return;
    Line l{font, std::string(utf8), s->w, s->h, std::vector<Uint8>(static_cast<std::size_t>(s->w) * s->h)};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            l.ink[static_cast<std::size_t>(y) * s->w + x] =
                static_cast<Uint8>((row[x] & s->format->Amask) >> s->format->Ashift);
    }
    SDL_UnlockSurface(s);
    g_lines.push_back(std::move(l));
}

// The line as dark ink on white, enlarged 3x (bilinear) with a white margin, as a binary PGM.
void write_picture(const Line& l, const std::string& path) {
    constexpr int kScale = 3, kPad = 24;
    const int w = l.w * kScale + 2 * kPad, h = l.h * kScale + 2 * kPad;
    std::vector<Uint8> out(static_cast<std::size_t>(w) * h, 255);
    auto at = [&](int x, int y) -> double {
        x = std::clamp(x, 0, l.w - 1);
        y = std::clamp(y, 0, l.h - 1);
        return l.ink[static_cast<std::size_t>(y) * l.w + x];
    };
    for (int y = 0; y < l.h * kScale; ++y) {
        const double sy = (y + 0.5) / kScale - 0.5;
        const int y0 = static_cast<int>(std::floor(sy));
        const double fy = sy - y0;
        for (int x = 0; x < l.w * kScale; ++x) {
            const double sx = (x + 0.5) / kScale - 0.5;
            const int x0 = static_cast<int>(std::floor(sx));
            const double fx = sx - x0;
            const double a = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                             (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
            out[static_cast<std::size_t>(y + kPad) * w + x + kPad] = static_cast<Uint8>(255 - std::lround(a));
        }
    }
    std::ofstream f(path, std::ios::binary);
    f << "P5\n" << w << " " << h << "\n255\n";
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// UTF-8 to code points (the texts are the game's own, so well formed).
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Blanks collapsed to one and trimmed: tesseract's spacing is not what is measured.
std::u32string normalised(const std::u32string& s) {
    std::u32string out;
    for (char32_t c : s) {
        const bool blank = c == U' ' || c == U'\t' || c == U'\n' || c == U'\f' || c == U'\r';
        if (blank) {
            if (!out.empty() && out.back() != U' ') out.push_back(U' ');
        } else {
            out.push_back(c);
        }
    }
    while (!out.empty() && out.back() == U' ')
        out.pop_back();
    return out;
}

bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

struct Reading {
    int errors = 0;        // edit distance
    int digit_errors = 0;  // digits of the text not read as themselves, and digits read where none is
};

// The edit distance of what was read from what was drawn, walking one optimal alignment back to count
// the digits that it gets wrong.
Reading compare(const std::u32string& truth, const std::u32string& read) {
    const std::size_t n = truth.size(), m = read.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (truth[i - 1] != read[j - 1])});
    Reading r{d[n][m], 0};
    std::size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + (truth[i - 1] != read[j - 1])) {
            if (truth[i - 1] != read[j - 1] && (is_digit(truth[i - 1]) || is_digit(read[j - 1])))
                ++r.digit_errors;
            --i, --j;
        } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
            r.digit_errors += is_digit(truth[i - 1]);
            --i;
        } else {
            r.digit_errors += is_digit(read[j - 1]);
            --j;
        }
    }
    return r;
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Numbers as wide as the largest a long game shows (eight digits), each with other digits, so that
// every digit is drawn at every place: 12345678, 23456789, 34567890, 45678901, ...
Quantity varied(int i) {
    const int first = i % 10 == 9 ? 0 : i % 10;  // no number starts with 0
    Quantity v = 0;
    for (int k = 0; k < 8; ++k)
        v = v * 10 + (first + k + 1) % 10;
    return v;
}

void realm_of_a_long_game() {
    realm().player_name.set("Wenceslaus Maximilia");
    realm().realm_name.set("Bartolomej Kristofor");
    int i = 0;
    for (Good g : indices(GOODS_COUNT))
        realm_goods().set(g, varied(i++));
    for (Profession p : indices(PEOPLE_COUNT))
        realm_people().set(p, varied(i++));
    realm_people().set(UNEMPLOYED, varied(i++));
    for (BuildingType b : indices(BUILDING_COUNT))
        realm_buildings().set_count(b, varied(i++));
    realm_buildings().set_count(WORKSHOPS, 100 * varied(i++));
    realm_buildings().set_count(CASTLE, 97);
    for (UnitType u : indices(UNIT_COUNT)) {
        unit_row row = realm_army().get(u);
        row.count = varied(i++);
        realm_army().set(u, row);
    }
    for (int s = 0; s < kDragonStages; ++s)
        realm_dragons().set(s, varied(i++));
    realm().masons_budget.set(varied(i++));
    realm().castle_budget.set(varied(i++));
    realm().shipyard_budget.set(varied(i++));
    realm().turn = 1234;
    Session& s = session();
    s.build_amount = s.people_amount = s.army_amount = s.action_amount = 10485760;
    s.game_in_progress = true;
}

// The news of a turn holding every clause twice: once with every choice taken its first way and a
// number of its own in every field (the numbers start with 1, which a choice reads as yes), once with
// every field 0 (every choice taken its second way).
void every_clause_in_the_news() {
    std::ifstream in("clauses/actions.clauses", std::ios::binary);
    std::vector<std::pair<std::string, std::string>> keys;  // kind, side
    std::string line;
    // A clause is a blank line, its kind, its side, its text.
    std::vector<std::string> all;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        all.push_back(line);
    }
    for (std::size_t k = 1; k + 2 < all.size(); ++k)
        if (all[k - 1].empty() && !all[k].empty() && (all[k + 1] == "0" || all[k + 1] == "1"))
            keys.emplace_back(all[k], all[k + 1]);
    ASSERT_GT(keys.size(), 20u) << "the clauses file was not read";
    write_news(std::nullopt, false, true);
    int n = 0;
    for (const auto& [kind, side] : keys) {
        for (bool first_way : {true, false}) {
            write_news(kind, true, false);
            write_news(side, false, false);
            for (int f = 2; f < kNewsFields; ++f)
                write_news(first_way ? std::to_string(10000000 + varied(n++) % 10000000) : std::string("0"),
                           false, false);
        }
    }
}

// Pages through the action news to its end, each page drawn.
void read_every_news_page(ScreenTest& t) {
    for (int page = 0; page < 200 && input().current_screen == ACTION_NEWS; ++page) {
        t.redraw();
        t.press_region(action_news_regions::NEXT);
    }
    EXPECT_NE(input().current_screen, ACTION_NEWS) << "the news never ended";
}

// The game's language, and tesseract's name for it.
struct Language {
    const char* code;
    const char* tesseract;
};

// A share of the lines: those of the fonts in the mask (bit f: the f-th of the test's fonts, smallest
// first), every slices-th of them from the slice-th on. The 16-point lines are most of them.
struct Share {
    const char* name;
    unsigned fonts;
    int slice, slices;
};
constexpr Share kShares[] = {
    {"small1", 1, 0, 3}, {"small2", 1, 1, 3}, {"small3", 1, 2, 3}, {"book", 2, 0, 1}, {"large", 4 | 8, 0, 1}};

class LegibilityTest : public ScreenTest, public ::testing::WithParamInterface<std::tuple<Language, Share>> {
  public:
    static const Language& language() { return std::get<0>(GetParam()); }
    static const Share& share() { return std::get<1>(GetParam()); }
    void TearDown() override {
        set_draw_observer(nullptr);
        load_clauses();
        ScreenTest::TearDown();
    }
    // A fresh game state in the language measured, as a long game leaves it.
    void fresh() {
        SetUp();
        use_language(language().code, tree() + "/locale");
        realm_of_a_long_game();
    }
};

struct Figures {
    int characters = 0, errors = 0, digits = 0, digit_errors = 0, lines = 0;
};

TEST_P(LegibilityTest, EveryTextTheScreensDrawReadsBack) {
    g_lines.clear();
    g_seen.clear();
    // Every screen, drawn as a long game shows it, with everything it can show.
    const std::function<void()> plain = [] {};
    const std::function<void()> one_at_a_time = [] {
        Session& s = session();
        s.build_amount = s.people_amount = s.army_amount = s.action_amount = 1;
    };
    const std::vector<std::pair<screen_id, std::function<void()>>> screens = {
        {MAIN_MENU, plain},
        {GAME_MENU, plain},
        {ABOUT, plain},
        {BUILDINGS, plain},
        {PEOPLE, plain},
        {ARMY, plain},
        {ACTIONS, plain},
        {ACTIONS, [] { realm().spell_flags.fill(true); }},
        // Ordering one at a time: the small costs and counts.
        {BUILDINGS, one_at_a_time},
        {PEOPLE, one_at_a_time},
        {ARMY, one_at_a_time},
        {ACTIONS, one_at_a_time},
        {MANUAL, plain},
        {SETTINGS, plain},
        {NEW_GAME_PARAMETERS, plain},
        {PLAYER_NAME_ENTRY, plain},
        {REALM_NAME_ENTRY, plain},
        // The counsel on the game menu and its page, in each realm that gives counsel.
        {GAME_MENU, [] { counsel_realm(0); }},
        {GAME_MENU, [] { counsel_realm(1); }},
        {COUNSEL, [] { counsel_realm(0); }},
        {COUNSEL, [] { counsel_realm(1); }},
        {COUNSEL, [] { counsel_realm(2); }},
        {END_OF_GAME, [] { session().victory_flag = true; }},
        {END_OF_GAME, [] { session().victory_flag = false; }},
        {HALL_OF_FAME,
         [] {
             for (int i = 0; i < 13; ++i)
                 add_hall_of_fame_entry(i % 8, static_cast<std::int32_t>(varied(i) % 10000),
                                        "Wenceslaus Maximilia (Bartolomej Kristofor)");
         }},
    };
    for (const auto& [screen, prepare] : screens) {
        fresh();
        prepare();
        set_draw_observer(&catch_line);
        enter(screen);
        redraw();
        set_draw_observer(nullptr);
    }
    // Every page of the manual.
    fresh();
    set_draw_observer(&catch_line);
    enter(MANUAL);
    for (std::size_t page = 0; page < manual_pages().size(); ++page) {
        ASSERT_EQ(manual_page_shown(), page);
        redraw();
        press_region(manual_regions::NEXT);
    }
    set_draw_observer(nullptr);
    // The game menu's warning of a failed save.
    for (bool copy_only : {false, true}) {
        fresh();
        (copy_only ? session().copy_failed : session().save_failed) = true;
        set_draw_observer(&catch_line);
        enter(GAME_MENU);
        redraw();
        set_draw_observer(nullptr);
    }
    // Both news screens in both of their fonts: every home message, the quiet turn, every clause.
    for (int font : {0, 1}) {
        for (const char* report : {"11111\n", "00000\n"}) {
            fresh();
            session().home_news_font = font;
            ASSERT_TRUE(write_file_replace(home_path(), report));
            set_draw_observer(&catch_line);
            enter(HOME_NEWS);
            redraw();
            set_draw_observer(nullptr);
        }
        fresh();
        session().action_news_font = font;
        every_clause_in_the_news();
        set_draw_observer(&catch_line);
        enter(ACTION_NEWS);
        read_every_news_page(*this);
        set_draw_observer(nullptr);
    }

    // The account of an eventful turn in both fonts, and the chronicle's every page and its question.
    for (int font : {0, 1}) {
        fresh();
        session().home_news_font = font;
        keep_eventful_turn();
        ASSERT_TRUE(write_file_replace(home_path(), "11111\n"));
        set_draw_observer(&catch_line);
        enter(HOME_NEWS);
        redraw();
        set_draw_observer(nullptr);
    }
    fresh();
    write_chronicle(2, 9, 99999999);
    set_draw_observer(&catch_line);
    enter(CHRONICLE);
    for (int page = 0; page < 8; ++page) {
        redraw();
        press_region(chronicle_regions::NEXT_PAGE);
    }
    press_region(chronicle_regions::PLAY_AGAIN);
    redraw();
    set_draw_observer(nullptr);

    const Assets& a = assets();
    const std::vector<std::pair<TTF_Font*, std::string>> fonts = {{a.font_small, "16 points"},
                                                                  {a.font_book, "16 points, book"},
                                                                  {a.font_large, "32 points"},
                                                                  {a.font_huge, "64 points"}};
    const char* keep = std::getenv("KESH_LEGIBILITY_KEEP");
    const fs::path folder = keep && *keep ? fs::path(keep) : fs::current_path() / "legibility";
    fs::create_directories(folder);
    // Named after the share: the shares may keep their files in one folder at the same time.
    const std::string name = std::string(language().code) + "_" + share().name;
    // One tesseract per font, all at once; each reads its list of pictures as the pages of one document.
    std::vector<FILE*> running;
    std::vector<std::vector<const Line*>> lines_of(fonts.size());
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        running.push_back(nullptr);
        if (!(share().fonts & (1u << f))) continue;
        const std::string base = (folder / (name + "_font" + std::to_string(f))).string();
        std::ofstream list(base + ".list");
        int n = 0, k = 0;
        for (const Line& l : g_lines) {
            if (l.font != fonts[f].first || normalised(decode(l.text)).empty()) continue;
            if (k++ % share().slices != share().slice) continue;
            const std::string picture = base + "_" + std::to_string(n++) + ".pgm";
            write_picture(l, picture);
            list << picture << "\n";
            lines_of[f].push_back(&l);
        }
        list.close();
        const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + base + ".list' '" + base + "' -l " +
                                    language().tesseract + " --psm 7 quiet 2>&1";
        running.back() = popen(command.c_str(), "r");
        ASSERT_NE(running.back(), nullptr);
    }
    std::vector<std::string> complaints(fonts.size());
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        if (!running[f]) continue;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, running[f]))
            complaints[f] += buffer;
        ASSERT_EQ(pclose(running[f]), 0)
            << "tesseract (tesseract-ocr, tesseract-ocr-ces, tesseract-ocr-deu): " << complaints[f];
    }

    for (std::size_t f = 0; f < fonts.size(); ++f) {
        if (!running[f]) continue;
        const std::string base = (folder / (name + "_font" + std::to_string(f))).string();
        std::ifstream in(base + ".txt", std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        // A form feed stands between two pages.
        std::vector<std::string> pages;
        std::string page;
        for (char c : whole.str()) {
            if (c == '\f') {
                pages.push_back(page);
                page.clear();
            } else {
                page.push_back(c);
            }
        }
        if (!lines_of[f].empty()) pages.push_back(page);
        ASSERT_EQ(pages.size(), lines_of[f].size()) << fonts[f].second;
        Figures fig;
        std::vector<std::pair<int, std::string>> wrong;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::u32string truth = normalised(decode(lines_of[f][i]->text));
            const std::u32string read = normalised(decode(pages[i]));
            const Reading r = compare(truth, read);
            fig.lines += 1;
            fig.characters += static_cast<int>(truth.size());
            fig.errors += r.errors;
            fig.digits += static_cast<int>(std::count_if(truth.begin(), truth.end(), is_digit));
            fig.digit_errors += r.digit_errors;
            if (r.errors)
                wrong.emplace_back(r.digit_errors * 1000 + r.errors,
                                   "  \"" + utf8(truth) + "\"\n   read \"" + utf8(read) + "\"\n");
        }
        std::stable_sort(wrong.begin(), wrong.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        const double rate = fig.characters ? 100.0 * fig.errors / fig.characters : 0.0;
        char head[256];
        std::snprintf(head, sizeof head,
                      "%s: %d lines, %d characters, %d wrong (%.2f %%), %d digits, %d misread\n",
                      fonts[f].second.c_str(), fig.lines, fig.characters, fig.errors, rate, fig.digits,
                      fig.digit_errors);
        std::cout << head;
        // The lines read worst, those with a misread digit first.
        std::string worst = head;
        for (std::size_t k = 0; k < wrong.size() && k < 12; ++k)
            worst += wrong[k].second;
        EXPECT_GT(fig.digits, 0) << fonts[f].second;
        EXPECT_EQ(fig.digit_errors, 0) << worst;
        if (fonts[f].first == a.font_small || fonts[f].first == a.font_book) {
            EXPECT_LE(rate, 2.0) << worst;
        }
    }
    if (!(keep && *keep)) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Languages, LegibilityTest,
                         ::testing::Combine(::testing::Values(Language{"cs", "ces"}, Language{"en", "eng"},
                                                              Language{"de", "deu"}),
                                            ::testing::ValuesIn(kShares)),
                         [](const ::testing::TestParamInfo<LegibilityTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).code) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kesh::testing
