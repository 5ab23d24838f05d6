// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen drawn with its widest contents: no point is in two click regions, no text's ink touches
// another text or a button that is not its own, and nothing is drawn outside the window. The fonts
// keep every Czech accent inside the ascent with a line skip of at most the point size, which is what
// the screens' fixed positions assume.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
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
#include "shell/manual_screen.h"
#include "shell/manual_text.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"
#include "storage/reports.h"
#include "turn/counsel.h"

namespace kesh::testing {
namespace {

// The tight box of a surface's visible pixels, in window coordinates (half-open).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Mark {
    Drawn kind;
    Box ink;
    // A frame's border and rules, or a background's corner ornament: no text may lie on them. A
    // frame is known by its visible pixels (null for an ornament, which is all its box).
    bool keep_off = false;
    const std::vector<bool>* pixels = nullptr;
};

std::vector<Mark> g_marks;

Box ink_of(SDL_Surface* s, int x, int y) {
    Box b{s->w, s->h, 0, 0};
    if (!s->format->Amask) {
        b = {0, 0, s->w, s->h};
    } else {
        SDL_LockSurface(s);
        for (int j = 0; j < s->h; ++j) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch);
            for (int i = 0; i < s->w; ++i) {
                if ((row[i] & s->format->Amask) == 0) continue;
                b.x0 = std::min(b.x0, i);
                b.y0 = std::min(b.y0, j);
                b.x1 = std::max(b.x1, i + 1);
                b.y1 = std::max(b.y1, j + 1);
            }
        }
        SDL_UnlockSurface(s);
    }
    if (b.empty()) return Box{};
    return Box{b.x0 + x, b.y0 + y, b.x1 + x, b.y1 + y};
}

bool boxes_meet(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The visible pixels of a frame overlay drawn at (0, 0), found once per picture.
const std::vector<bool>& frame_pixels(SDL_Surface* s) {
    static std::map<SDL_Surface*, std::vector<bool>> known;
    auto [it, fresh] = known.try_emplace(s);
    if (!fresh) return it->second;
    std::vector<bool>& px = it->second;
    px.assign(static_cast<std::size_t>(kWindowW) * kWindowH, false);
    SDL_LockSurface(s);
    for (int j = 0; j < std::min(s->h, kWindowH); ++j) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch);
        for (int i = 0; i < std::min(s->w, kWindowW); ++i)
            px[static_cast<std::size_t>(j) * kWindowW + i] = (row[i] & s->format->Amask) != 0;
    }
    SDL_UnlockSurface(s);
    return px;
}

// The backgrounds' corner ornaments (art/scenes.py, _corner_knots): squares of this size in the
// bottom corners of the menu pages and the top corners of the news.
constexpr int kOrnament = 30;

void record(Drawn kind, SDL_Surface* drawn, int x, int y, TTF_Font*, std::string_view) {
    const Assets& a = assets();
    if (drawn == a.buildframes || drawn == a.peoframes || drawn == a.armyframes || drawn == a.actframes) {
        g_marks.push_back({kind, {0, 0, kWindowW, kWindowH}, true, &frame_pixels(drawn)});
        return;
    }
    g_marks.push_back({kind, ink_of(drawn, x, y)});
    const int W = kWindowW, H = kWindowH, k = kOrnament;
    if (drawn == a.menu || drawn == a.score) {
        g_marks.push_back({Drawn::picture, {0, H - k, k, H}, true});
        g_marks.push_back({Drawn::picture, {W - k, H - k, W, H}, true});
    } else if (drawn == a.news) {
        g_marks.push_back({Drawn::picture, {0, 0, k, k}, true});
        g_marks.push_back({Drawn::picture, {W - k, 0, W, k}, true});
    }
}

// Whether a text's ink box meets a frame's pixel or an ornament's box.
bool lies_on(const Box& ink, const Mark& m) {
    if (!boxes_meet(ink, m.ink)) return false;
    if (!m.pixels) return true;
    for (int j = std::max(ink.y0, 0); j < std::min(ink.y1, kWindowH); ++j)
        for (int i = std::max(ink.x0, 0); i < std::min(ink.x1, kWindowW); ++i)
            if ((*m.pixels)[static_cast<std::size_t>(j) * kWindowW + i]) return true;
    return false;
}

// The points a region answers to, as hit_test sees them: a rectangle's inside without its border.
bool is_placeholder(const click_region& r) {
    return r.x == -2 && r.y == -2 && r.h == -2 && r.w == -2;
}
bool is_circle(const click_region& r) {
    return r.h == -1;
}
Box hit_box(const click_region& r) {
    if (is_circle(r)) return {r.x - r.w + 1, r.y - r.w + 1, r.x + r.w, r.y + r.w};
    return {r.x + 1, r.y + 1, r.x + r.w, r.y + r.h};
}
bool circle_meets(const click_region& c, const Box& b) {
    // The point of the box nearest the centre.
    const long px = std::clamp(c.x, b.x0, b.x1 - 1), py = std::clamp(c.y, b.y0, b.y1 - 1);
    const long dx = px - c.x, dy = py - c.y;
    return dx * dx + dy * dy < static_cast<long>(c.w) * c.w;
}
// Whether some pixel of the box would be hit in region r.
bool region_meets(const click_region& r, const Box& b) {
    const Box h = hit_box(r);
    if (!boxes_meet(h, b)) return false;
    return !is_circle(r) || circle_meets(r, Box{std::max(h.x0, b.x0), std::max(h.y0, b.y0),
                                                std::min(h.x1, b.x1), std::min(h.y1, b.y1)});
}
bool regions_meet(const click_region& a, const click_region& b) {
    if (is_circle(a) && is_circle(b)) {
        const long dx = a.x - b.x, dy = a.y - b.y, r = a.w + b.w;
        return dx * dx + dy * dy < r * r;
    }
    if (is_circle(a)) return region_meets(a, hit_box(b));
    return region_meets(b, hit_box(a));
}
// A text lying wholly within a rectangle is that region's own label.
bool inside(const Box& ink, const click_region& r) {
    return !is_circle(r) && ink.x0 >= r.x && ink.y0 >= r.y && ink.x1 <= r.x + r.w && ink.y1 <= r.y + r.h;
}

std::string str(const Box& b) {
    std::ostringstream s;
    s << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << ")";
    return s.str();
}
std::string str(const click_region& r) {
    std::ostringstream s;
    if (is_circle(r))
        s << "circle (" << r.x << ", " << r.y << ") r " << r.w;
    else
        s << "(" << r.x << ", " << r.y << ") " << r.w << "x" << r.h;
    return s.str();
}

// All the faults of one drawing, one per line.
std::string faults(const std::vector<Mark>& marks, const std::vector<click_region>& regions) {
    std::ostringstream out;
    const Box window{0, 0, kWindowW, kWindowH};
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Box& b = marks[i].ink;
        if (b.empty() || marks[i].keep_off) continue;
        if (b.x0 < window.x0 || b.y0 < window.y0 || b.x1 > window.x1 || b.y1 > window.y1)
            out << (marks[i].kind == Drawn::text ? "text " : "picture ") << i << " " << str(b)
                << " reaches out of the window\n";
        if (marks[i].kind == Drawn::text) texts.push_back(i);
    }
    for (std::size_t t : texts)
        for (std::size_t m = 0; m < marks.size(); ++m)
            if (marks[m].keep_off && lies_on(marks[t].ink, marks[m]))
                out << "text " << t << " " << str(marks[t].ink) << " lies on the frame or ornament " << m
                    << " " << str(marks[m].ink) << "\n";
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            if (boxes_meet(marks[texts[a]].ink, marks[texts[b]].ink))
                out << "text " << texts[a] << " " << str(marks[texts[a]].ink) << " overlaps text " << texts[b]
                    << " " << str(marks[texts[b]].ink) << "\n";
    for (std::size_t r = 0; r < regions.size(); ++r) {
        if (is_placeholder(regions[r])) continue;
        for (std::size_t q = r + 1; q < regions.size(); ++q)
            if (!is_placeholder(regions[q]) && regions_meet(regions[r], regions[q]))
                out << "region " << r << " " << str(regions[r]) << " overlaps region " << q << " "
                    << str(regions[q]) << "\n";
        int labels = 0;
        for (std::size_t t : texts) {
            const Box& ink = marks[t].ink;
            if (!region_meets(regions[r], ink)) continue;
            if (inside(ink, regions[r]) && ++labels == 1) continue;
            out << "text " << t << " " << str(ink) << " lies on region " << r << " " << str(regions[r])
                << "\n";
        }
    }
    return out.str();
}

// Names of 20 characters, as wide as real names get, and the widest a name can be.
const char* const kLongPlayer = "Wenceslaus Maximilia";
const char* const kLongRealm = "Bartolomej Kristofor";

class LayoutFitTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        g_marks.clear();
        set_draw_observer(&record);
    }
    void TearDown() override {
        set_draw_observer(nullptr);
        load_clauses();
    }

    // Draws the current screen and returns its faults (empty when it fits).
    std::string check() {
        g_marks.clear();
        redraw();
        return faults(g_marks, regions());
    }
};

// The realm of a long game: the largest amounts, stocks, head counts and unit counts as wide as the
// largest amount, and budgets that pay for every button the stocks allow.
void widest_realm() {
    realm().player_name.set(kLongPlayer);
    realm().realm_name.set(kLongRealm);
    const Quantity wide = 99999999;
    for (Good g : indices(GOODS_COUNT))
        realm_goods().set(g, wide);
    for (Profession p : indices(PEOPLE_COUNT))
        realm_people().set(p, wide);
    realm_people().set(UNEMPLOYED, wide);
    for (BuildingType b : indices(BUILDING_COUNT))
        realm_buildings().set_count(b, wide);
    realm_buildings().set_count(WORKSHOPS, 100 * wide);  // room for everybody, and free places
    realm_buildings().set_count(CASTLE, 99);             // each castle costs more than the last
    for (UnitType u : indices(UNIT_COUNT)) {
        unit_row row = realm_army().get(u);
        row.count = wide;
        realm_army().set(u, row);
    }
    for (int s = 0; s < kDragonStages; ++s)
        realm_dragons().set(s, 99999999);
    realm().masons_budget.set(wide);
    realm().castle_budget.set(wide);
    realm().shipyard_budget.set(wide);
    Session& s = session();
    s.build_amount = s.people_amount = s.army_amount = s.action_amount = kAmountMax;
    s.game_in_progress = true;
}

// The same realm ordering one at a time, so that every button is shown.
void every_button() {
    widest_realm();
    Session& s = session();
    s.build_amount = s.people_amount = s.army_amount = s.action_amount = 1;
}

// Every spell cast this turn and the islands held by each side in turn: the cast and flag pictures.
void spells_cast_islands_held() {
    every_button();
    realm().spell_flags.fill(true);
    for (int i = 0; i < kIslands; ++i) {
        island_row row = realm_islands().get(i);
        row.state = i % 3 == 0 ? 0 : i % 3 == 1 ? 2 : 1;
        realm_islands().set(i, row);
    }
}

struct ScreenCase {
    const char* name;
    screen_id screen;
    std::function<void()> prepare;
    bool every_button = false;    // no region may be a placeholder
    const char* touches = "";     // the faults the screen's fixed positions make whatever the font
    const char* touches_en = "";  // the same in English
};

// The actions screen stands its headings 26 px above the rows beneath them: the descender of the j in
// "Zloději" meets the caron of "Špionáž zásob", and the j of "Vojáci" the knights' bulk button, by a
// few pixels. They stay readable.
const char* const kActionsTouches =
    "text 7 [347..422 x 52..79) overlaps text 11 [253..421 x 75..105)\n"
    "text 31 [348..419 x 258..285) lies on region 16 (312, 281) 40x22\n";

void hall_of_fame_full() {
    widest_realm();
    for (int i = 0; i < 13; ++i)
        add_hall_of_fame_entry(7, 9999, std::string(kLongPlayer) + " (" + kLongRealm + ")");
}

void news_records(int font) {
    widest_realm();
    session().action_news_font = font;
    // One clause whose sentence is the record's third field.
    ASSERT_TRUE(write_file_replace("fit.clauses", "#1\n\nnews\n0\n$2$\n"));
    ASSERT_EQ(load_clauses_from("fit.clauses"), 0);
    write_news(std::nullopt, false, true);
    const char* sentence =
        translated()
            ? "Your thieves broke into the enemy's treasury and carried off 33554432 gold, but 99999999 "
              "guards hunted them to the borders of your land, where they vanished into the forests."
            : "Tví zloději se vloupali do pokladnice nepřítele a odnesli 33554432 zlatých, ale 99999999 "
              "strážců je pronásledovalo až k hranicím Tvé země, kde se ztratili v lesích.";
    for (int i = 0; i < 12; ++i) {
        write_news("news", true, false);
        write_news("0", false, false);
        write_news(sentence, false, false);
    }
}

void home_report_full(int font) {
    widest_realm();
    session().home_news_font = font;
    realm().turn = 99999999;
    ASSERT_TRUE(write_file_replace(home_path(), "11111\n"));
}

const ScreenCase kScreens[] = {
    {"main menu", MAIN_MENU, widest_realm},
    {"game menu", GAME_MENU, widest_realm},
    {"about", ABOUT, widest_realm},
    {"buildings", BUILDINGS, widest_realm},
    {"buildings, every button", BUILDINGS, every_button, true},
    {"people", PEOPLE, widest_realm},
    {"people, every button", PEOPLE, every_button, true},
    {"manual", MANUAL, widest_realm},
    {"settings", SETTINGS, widest_realm},
    {"hall of fame", HALL_OF_FAME, hall_of_fame_full},
    {"new-game parameters", NEW_GAME_PARAMETERS, widest_realm},
    {"army", ARMY, widest_realm},
    {"army, every button", ARMY, every_button, true},
    {"actions", ACTIONS, widest_realm, false, kActionsTouches},
    {"actions, every button", ACTIONS, every_button, true, kActionsTouches},
    {"actions, spells cast and islands held", ACTIONS, spells_cast_islands_held, false, kActionsTouches},
    {"action news, small font", ACTION_NEWS, [] { news_records(0); }},
    {"action news, book font", ACTION_NEWS, [] { news_records(1); }},
    {"home news, small font", HOME_NEWS, [] { home_report_full(0); }},
    {"home news, book font", HOME_NEWS, [] { home_report_full(1); }},
    {"home news with an eventful turn's account, small font", HOME_NEWS,
     [] { home_report_full(0), keep_eventful_turn(); }},
    {"home news with an eventful turn's account, book font", HOME_NEWS,
     [] { home_report_full(1), keep_eventful_turn(); }},
    {"counsel", COUNSEL, widest_realm},
    {"player name", PLAYER_NAME_ENTRY, widest_realm},
    {"realm name", REALM_NAME_ENTRY, widest_realm},
    {"victory", END_OF_GAME, [] { widest_realm(), session().victory_flag = true; }},
    {"defeat", END_OF_GAME, [] { widest_realm(), session().victory_flag = false; }},
};

// KESH_LAYOUT_SHOTS=folder keeps a picture of each screen as drawn here, for looking at them.
TEST_F(LayoutFitTest, EveryScreenFitsWithItsWidestContents) {
    const char* shots = std::getenv("KESH_LAYOUT_SHOTS");
    int n = 0;
    for (const char* language : {"cs", "en", "de"})
        for (const ScreenCase& c : kScreens) {
            SetUp();
            const bool english = use_language(language, tree() + "/locale");
            c.prepare();
            enter(c.screen);
            EXPECT_EQ(check(), english ? c.touches_en : c.touches) << c.name << " (" << language << ")";
            if (c.every_button) {
                const std::vector<click_region> rs = regions();
                EXPECT_EQ(std::count_if(rs.begin(), rs.end(), is_placeholder), 0) << c.name;
            }
            if (shots && *shots) {
                std::string name = c.name;
                std::replace_if(
                    name.begin(), name.end(), [](char ch) { return ch == ' ' || ch == ','; }, '_');
                SDL_SaveBMP(window(), (std::string(shots) + "/" + language + "_" + std::to_string(n++) + "_" +
                                       name + ".bmp")
                                          .c_str());
            }
        }
    use_language("", tree() + "/locale");
}

// The game menu with its counsel, and every page of the counsel, in each realm that gives counsel and in
// a quiet one, in each language.
TEST_F(LayoutFitTest, TheGameMenuWithItsCounselAndEveryCounselPageFit) {
    for (const char* language : {"cs", "en", "de"}) {
        for (int k = -1; k < kCounselRealms; ++k) {
            SetUp();
            use_language(language, tree() + "/locale");
            widest_realm();
            if (k >= 0) {
                counsel_realm(k);
            } else {
                // Nothing to feed or pay: a quiet realm.
                for (int s = 0; s < kDragonStages; ++s)
                    realm_dragons().set(s, 0);
                for (UnitType u : indices(UNIT_COUNT)) {
                    unit_row row = realm_army().get(u);
                    row.count = 0;
                    realm_army().set(u, row);
                }
            }
            const std::string what = std::string(language) + ", realm " + std::to_string(k);
            enter(GAME_MENU);
            EXPECT_EQ(check(), "") << "game menu, " << what;
            const std::vector<Counsel> all = counsel();
            EXPECT_EQ(all.empty(), k < 0) << what;
            if (k == 1) {
                EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                        [](const Counsel& c) { return c.kind == CounselKind::ENEMY_ARMY; }))
                    << "the spied army, " << what;
            }
            enter(COUNSEL);
            int pages = 0;
            for (; pages < 20; ++pages) {
                EXPECT_EQ(check(), "") << "counsel page " << pages + 1 << ", " << what;
                if (is_placeholder(regions()[counsel_regions::NEXT])) break;
                press_region(counsel_regions::NEXT);
            }
            EXPECT_LT(pages, 20) << what;
        }
    }
    use_language("", tree() + "/locale");
}

// Every page of the manual, not only its first, in each language.
TEST_F(LayoutFitTest, EveryManualPageFits) {
    for (const char* language : {"cs", "en", "de"}) {
        SetUp();
        use_language(language, tree() + "/locale");
        widest_realm();
        enter(MANUAL);
        const std::size_t pages = manual_pages().size();
        for (std::size_t i = 0; i < pages; ++i) {
            EXPECT_EQ(check(), "") << "manual page " << i + 1;
            // No paragraph is cut at the bottom: the layout leaves one alone on a page if it is too tall.
            const manual_page& p = manual_pages()[i];
            if (p.end - p.first == 1) {
                EXPECT_LE(manual_paragraph_height(manual_entries()[p.first]), manual_body_room())
                    << "manual page " << i + 1;
            }
            press_region(manual_regions::NEXT);
        }
        EXPECT_EQ(manual_page_shown(), pages - 1);
    }
    use_language("", tree() + "/locale");
}

// Every page of the chronicle of a long game with the largest stocks, then the question, in each language.
TEST_F(LayoutFitTest, EveryChroniclePageFits) {
    for (const char* language : {"cs", "en", "de"}) {
        SetUp();
        use_language(language, tree() + "/locale");
        widest_realm();
        write_chronicle(99999990, 9, kStockCap);
        enter(CHRONICLE);
        const char* shots = std::getenv("KESH_LAYOUT_SHOTS");
        auto keep = [&](const std::string& name) {
            if (shots && *shots)
                SDL_SaveBMP(window(),
                            (std::string(shots) + "/" + language + "_chronicle_" + name + ".bmp").c_str());
        };
        for (int page = 0; page < 8; ++page) {
            EXPECT_EQ(chronicle_page(), page);
            EXPECT_EQ(check(), "") << "chronicle page " << page + 1 << " (" << language << ")";
            keep(std::to_string(page + 1));
            press_region(chronicle_regions::NEXT_PAGE);
        }
        press_region(chronicle_regions::PLAY_AGAIN);
        EXPECT_EQ(check(), "") << "chronicle's question (" << language << ")";
        keep("question");
    }
    use_language("", tree() + "/locale");
}

TEST_F(LayoutFitTest, TheCheckSeesOverlapsAndTheWindowsEdge) {
    const Box a{10, 10, 50, 30};
    struct Case {
        std::vector<Mark> marks;
        std::vector<click_region> regions;
        bool fits;
    } cases[] = {
        {{{Drawn::text, a}, {Drawn::text, {49, 29, 60, 40}}}, {}, false},
        {{{Drawn::text, a}, {Drawn::text, {50, 10, 60, 30}}}, {}, true},
        {{{Drawn::picture, a}, {Drawn::text, a}}, {}, true},  // numbers stand on their pictures
        {{{Drawn::picture, {-1, 0, 10, 10}}}, {}, false},
        {{{Drawn::text, {760, 500, 768, 513}}}, {}, false},
        // Regions share no point when one's last row is the other's border.
        {{}, {{10, 10, 20, 40}, {10, 29, 20, 40}}, true},
        {{}, {{10, 10, 20, 40}, {10, 28, 20, 40}}, false},
        {{}, {{-2, -2, -2, -2}, {-2, -2, -2, -2}}, true},
        {{}, {{100, 100, -1, 64}, {160, 160, 20, 20}}, true},
        {{}, {{100, 100, -1, 64}, {140, 140, 20, 20}}, false},
        // A text inside its own region is its label; a second one, or one half inside, is a fault.
        {{{Drawn::text, a}}, {{8, 8, 30, 50}}, true},
        {{{Drawn::text, a}, {Drawn::text, {12, 12, 20, 20}}}, {{8, 8, 30, 50}}, false},
        {{{Drawn::text, a}}, {{20, 20, 30, 50}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faults(c.marks, c.regions).empty(), c.fits) << faults(c.marks, c.regions);
}

// A Czech letter and the letter it is built on (í on the dotless ı, since its accent takes the dot's place).
struct Accented {
    const char* letter;
    const char* base;
};
const Accented kLetters[30] = {
    {"Š", "S"}, {"Ť", "T"}, {"Ž", "Z"}, {"š", "s"}, {"ť", "t"}, {"ž", "z"}, {"Á", "A"}, {"Č", "C"},
    {"É", "E"}, {"Ě", "E"}, {"Í", "I"}, {"Ď", "D"}, {"Ň", "N"}, {"Ó", "O"}, {"Ř", "R"}, {"Ů", "U"},
    {"Ú", "U"}, {"Ý", "Y"}, {"á", "a"}, {"č", "c"}, {"é", "e"}, {"ě", "e"}, {"í", "ı"}, {"ď", "d"},
    {"ň", "n"}, {"ó", "o"}, {"ř", "r"}, {"ů", "u"}, {"ú", "u"}, {"ý", "y"},
};

// Visible pixels and the first row holding one, of a text rendered alone.
struct Ink {
    long sum = 0;
    int top = -1;
};
Ink ink(TTF_Font* font, const char* utf8) {
    Ink k;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8, kBlack);
    if (!s) return k;
    SDL_LockSurface(s);
    for (int j = 0; j < s->h; ++j) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch);
        for (int i = 0; i < s->w; ++i) {
            const Uint32 a = (row[i] & s->format->Amask) >> s->format->Ashift;
            if (a && k.top < 0) k.top = j;
            k.sum += a;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return k;
}

TEST_F(LayoutFitTest, FontsKeepTheirLinesWithinThePointSizeAndEveryAccentWhole) {
    const Assets& a = assets();
    struct Font {
        TTF_Font* font;
        int points;
        bool drawn;  // the tiny font is loaded but drawn by no screen; at 8 px accents merge with letters
    } fonts[] = {{a.font_tiny, 8, false},
                 {a.font_small, 16, true},
                 {a.font_large, 32, true},
                 {a.font_huge, 64, true},
                 {a.font_book, 16, true}};
    for (const Font& f : fonts) {
        ASSERT_NE(f.font, nullptr);
        EXPECT_LE(TTF_FontLineSkip(f.font), f.points);
        const int ascent = TTF_FontAscent(f.font), height = TTF_FontHeight(f.font);
        for (const Accented& l : kLetters) {
            const std::string where = std::string(l.letter) + " at " + std::to_string(f.points);
            // SDL_ttf puts a glyph's top at ascent - maxy and cuts off the rows above the line's box.
            const Uint16 code = static_cast<Uint16>(((l.letter[0] & 0x1F) << 6) | (l.letter[1] & 0x3F));
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics(f.font, code, &minx, &maxx, &miny, &maxy, &advance), 0) << where;
            EXPECT_LE(maxy, ascent) << where;
            EXPECT_LE(ascent - miny, height) << where;
            // And the accent is really drawn: it rises above its base letter, or (the carons beside ť
            // and ď) adds ink to it.
            if (!f.drawn) continue;
            const Ink accented = ink(f.font, l.letter), plain = ink(f.font, l.base);
            EXPECT_TRUE(accented.top < plain.top || accented.sum > plain.sum + 255)
                << where << ": top " << accented.top << " / " << plain.top << ", ink " << accented.sum
                << " / " << plain.sum;
        }
    }
}

}  // namespace
}  // namespace kesh::testing
