// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle: the realm's history drawn from the per-turn copies of its savegame, page by page (goods,
// people, buildings, army, dragons, and what the spies found out of the enemy), with the way to play again
// from the start of an earlier turn. The copies are read once on entering.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "common/language.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "storage/chronicle.h"
#include "turn/account.h"
#include "world/world.h"

namespace kesh {

namespace {

namespace R = chronicle_regions;

struct Series {
    std::string label;
    std::vector<std::pair<Quantity, Quantity>> points;  // turn, value
};

struct State {
    Chronicle chronicle;
    int page = 0;
    std::size_t chosen = 0;  // index into the copies of the turn to play again from
    bool confirming = false;
    bool failed = false;  // the last try to play again failed
};
State g_state;

constexpr auto kPageTitles = std::to_array<Text>({
    TX("Jídlo"),
    TX("Kov a stavivo"),
    TX("Zlato a magie"),
    TX("Lid"),
    TX("Budovy"),
    TX("Armáda"),
    TX("Draci"),
    TX("Nepřítel podle Tvých špehů"),
});
constexpr int kPages = static_cast<int>(kPageTitles.size());
static_assert(kPages == 8);
constexpr int kSpiesPage = 7;

// The goods of the first three pages, each page a chain of production.
constexpr auto kFoodGoods = std::to_array<Good>({GRAIN, FLOUR, FOOD, FISH, MEAT, GAME});
constexpr auto kBuildGoods = std::to_array<Good>({ORE, IRON, WEAPONS, ROUGH_STONE, STONE, LOGS, WOOD});
constexpr auto kGoldGoods = std::to_array<Good>({GOLD_ORE, RAW_GOLD, GOLD, RAW_MAGIC, MAGIC});

// Colours and marks tell the series apart, also to a reader who cannot tell the colours.
constexpr auto kColours = std::to_array<SDL_Color>({
    {170, 20, 20, 255},
    {20, 50, 170, 255},
    {0, 115, 0, 255},
    {190, 95, 0, 255},
    {110, 30, 140, 255},
    {0, 120, 125, 255},
    {0, 0, 0, 255},
    {190, 40, 130, 255},
});
constexpr int kMarks = 8;
static_assert(kColours.size() == kMarks);

constexpr Quantity kQuantityMax = std::numeric_limits<Quantity>::max();

constexpr SDL_Color kInk{70, 45, 20, 255};
constexpr SDL_Color kGrid{205, 185, 145, 255};

// The plot's frame and the legend's column.
constexpr int kPlotTop = 56;
constexpr int kPlotBottom = 372;
constexpr int kPlotRight = 540;
constexpr int kLegendX = 556;
constexpr int kCorner = 36;

Quantity slot(const SavedState& r, int i) {
    return r[static_cast<std::size_t>(i)];
}

template <class F>
Series series_of(std::string label, F value) {
    Series s{std::move(label), {}};
    for (const ChronicleCopy& c : g_state.chronicle.copies)
        s.points.emplace_back(c.turn, value(c.record));
    return s;
}

Quantity sum_people(const SavedState& r, std::initializer_list<std::pair<int, int>> ranges) {
    Quantity n = 0;
    for (auto [first, last] : ranges)
        for (int p = first; p <= last; ++p)
            n = sat_add(n, slot(r, saved_slots::PEOPLE + p));
    return n;
}

std::vector<Series> page_series(int page) {
    std::vector<Series> out;
    auto goods = [&](auto list) {
        for (Good g : list)
            out.push_back(series_of(good_label(g),
                                    [g](const SavedState& r) { return slot(r, saved_slots::GOODS + g); }));
    };
    switch (page) {
        case 0:
            goods(kFoodGoods);
            break;
        case 1:
            goods(kBuildGoods);
            break;
        case 2:
            goods(kGoldGoods);
            break;
        case 3:
            out.push_back(series_of(TR("všichni lidé"), [](const SavedState& r) {
                return sum_people(r, {{0, PEOPLE_COUNT - 1}});
            }));
            out.push_back(series_of(TR("bez práce"), [](const SavedState& r) {
                return slot(r, saved_slots::PEOPLE + UNEMPLOYED);
            }));
            out.push_back(series_of(TR("v jídle"), [](const SavedState& r) {
                return sum_people(r, {{FARMERS, COOKS}});
            }));
            out.push_back(series_of(TR("v kovu a stavbě"), [](const SavedState& r) {
                return sum_people(r, {{ORE_MINERS, ARMOURERS}, {QUARRYMEN, SHIPWRIGHTS}});
            }));
            out.push_back(series_of(TR("ve zlatě a magii"), [](const SavedState& r) {
                return sum_people(r, {{GOLD_DIGGERS, MAGES}});
            }));
            break;
        case 4:
            for (BuildingType b : indices(BUILDING_COUNT))
                out.push_back(series_of(building_label(b), [b](const SavedState& r) {
                    return slot(r, saved_slots::BUILDINGS + b);
                }));
            break;
        case 5:
            for (UnitType u : indices(UNIT_COUNT))
                out.push_back(series_of(unit_label(u),
                                        [u](const SavedState& r) { return slot(r, saved_slots::ARMY + u); }));
            break;
        case 6:
            for (int s = 0; s < kDragonStages; ++s)
                out.push_back(series_of(dragon_stage_name(s), [s](const SavedState& r) {
                    return slot(r, saved_slots::DRAGONS + s);
                }));
            break;
        default: {
            Series riders{TR("vlčí jezdci"), {}}, goblins{TR("skřeti"), {}}, goods_seen{TR("zboží"), {}};
            for (const SpyReport& s : g_state.chronicle.spied) {
                if (s.army) {
                    riders.points.emplace_back(s.turn, s.riders);
                    goblins.points.emplace_back(s.turn, s.goblins);
                } else {
                    goods_seen.points.emplace_back(s.turn, s.goods);
                }
            }
            out = {riders, goblins, goods_seen};
        }
    }
    return out;
}

// A step of 1, 2 or 5 times a power of ten, so that [0, top] takes at most `most` whole steps and a part.
Quantity nice_step(Quantity top, Quantity most) {
    Quantity step = 1;
    for (;;) {
        for (Quantity m : {1, 2, 5}) {
            if (step > kQuantityMax / 10) return step * m;
            if (top / (step * m) <= most) return step * m;
        }
        step *= 10;
    }
}

void draw_line(int x0, int y0, int x1, int y1, SDL_Color c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        fill_box(x0, y0, 2, 2, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Mark k (0 to 7) centred on (x, y): square, diamond, triangles up and down, cross, plus, bar, ring.
void draw_mark(int k, int x, int y, SDL_Color c) {
    switch (k % kMarks) {
        case 0:
            fill_box(x - 3, y - 3, 7, 7, c);
            break;
        case 1:
            for (int i = -4; i <= 4; ++i)
                fill_box(x - (4 - std::abs(i)), y + i, 2 * (4 - std::abs(i)) + 1, 1, c);
            break;
        case 2:
            for (int i = 0; i < 8; ++i)
                fill_box(x - i / 2, y - 4 + i, i + 1, 1, c);
            break;
        case 3:
            for (int i = 0; i < 8; ++i)
                fill_box(x - i / 2, y + 3 - i, i + 1, 1, c);
            break;
        case 4:
            for (int i = -4; i <= 4; ++i) {
                fill_box(x + i - 1, y + i - 1, 2, 2, c);
                fill_box(x + i - 1, y - i - 1, 2, 2, c);
            }
            break;
        case 5:
            fill_box(x - 4, y - 1, 9, 3, c);
            fill_box(x - 1, y - 4, 3, 9, c);
            break;
        case 6:
            fill_box(x - 5, y - 2, 11, 5, c);
            break;
        default:
            fill_box(x - 3, y - 4, 7, 2, c);
            fill_box(x - 3, y + 3, 7, 2, c);
            fill_box(x - 4, y - 3, 2, 7, c);
            fill_box(x + 3, y - 3, 2, 7, c);
    }
}

const ChronicleCopy* chosen_copy() {
    const auto& copies = g_state.chronicle.copies;
    return g_state.chosen < copies.size() ? &copies[g_state.chosen] : nullptr;
}

// Copies from which the game can be played again: those of turns before the one being played.
bool can_play_again_from(std::size_t i) {
    const auto& copies = g_state.chronicle.copies;
    return i < copies.size() && copies[i].turn < realm().turn;
}

std::int32_t back() {
    if (g_state.confirming) {
        g_state.confirming = false;
        return 0;
    }
    enter_screen(GAME_MENU);
    return 0;
}
std::int32_t previous_page() {
    g_state.page = (g_state.page + kPages - 1) % kPages;
    return 0;
}
std::int32_t next_page() {
    g_state.page = (g_state.page + 1) % kPages;
    return 0;
}
std::int32_t earlier() {
    if (g_state.chosen > 0 && !g_state.confirming) --g_state.chosen;
    return 0;
}
std::int32_t later() {
    if (can_play_again_from(g_state.chosen + 1) && !g_state.confirming) ++g_state.chosen;
    return 0;
}
std::int32_t ask() {
    if (can_play_again_from(g_state.chosen)) g_state.confirming = true;
    return 0;
}
std::int32_t confirm() {
    const ChronicleCopy* c = chosen_copy();
    if (!g_state.confirming || !c || !can_play_again_from(g_state.chosen)) return 0;
    g_state.confirming = false;
    if (play_again_from(c->turn) != 0 || continue_saved_game() != 0) {
        g_state.failed = true;
        return 0;
    }
    session().game_in_progress = true;
    enter_screen(GAME_MENU);
    return 0;
}
std::int32_t cancel() {
    g_state.confirming = false;
    return 0;
}

// The y of value v on an axis of [0, top].
int y_of(Quantity v, Quantity top) {
    const double share =
        top > 0 ? static_cast<double>(std::clamp<Quantity>(v, 0, top)) / static_cast<double>(top) : 0.0;
    return kPlotBottom - static_cast<int>(share * (kPlotBottom - kPlotTop));
}

void draw_plot(const std::vector<Series>& series, int left) {
    const Assets& a = assets();
    Quantity first = 0, last = 0, top = 0;
    bool any = false;
    for (const Series& s : series)
        for (auto [turn, v] : s.points) {
            first = any ? std::min(first, turn) : turn;
            last = any ? std::max(last, turn) : turn;
            top = std::max(top, v);
            any = true;
        }
    // A single turn still gets an axis a turn wide.
    if (last == first) last = first + 1;
    const Quantity step = nice_step(std::max<Quantity>(top, 1), 5);
    const Quantity axis_top = sat_add(std::max<Quantity>(top, 1), step - 1) / step * step;
    const int L16 = line_skip(a.font_small);

    for (Quantity v = 0; v <= axis_top; v += step) {
        const int y = y_of(v, axis_top);
        fill_box(left, y, kPlotRight - left, 1, kGrid);
        draw_right_aligned(left - 6, y - L16 / 2, a.font_small, number_text(v), kInk);
        if (v > kQuantityMax - step) break;
    }
    auto x_of = [&](Quantity turn) {
        return left + static_cast<int>(static_cast<double>(turn - first) / static_cast<double>(last - first) *
                                       (kPlotRight - left));
    };
    // As many turns on the axis as their numbers leave room for, at most ten.
    const int label_w = text_width(a.font_small, number_text(last)) + 16;
    const Quantity turn_step =
        nice_step(last - first, std::clamp((kPlotRight - left) / std::max(label_w, 1), 1, 10));
    for (Quantity t = (first + turn_step - 1) / turn_step * turn_step; t <= last; t += turn_step) {
        const int x = x_of(t);
        fill_box(x, kPlotTop, 1, kPlotBottom - kPlotTop, kGrid);
        fill_box(x, kPlotBottom, 1, 5, kInk);
        draw_centred(x, kPlotBottom + 6, a.font_small, number_text(t), kInk);
    }
    draw_right_aligned(kPlotRight, kPlotBottom + 6 + L16, a.font_small, TR("tah"), kInk);
    // The frame: the axes at the left and the bottom.
    fill_box(left, kPlotTop, 2, kPlotBottom - kPlotTop + 2, kInk);
    fill_box(left, kPlotBottom, kPlotRight - left + 2, 2, kInk);

    // The turn chosen to play again from, a dotted upright.
    if (g_state.page != kSpiesPage)
        if (const ChronicleCopy* c = chosen_copy(); c && can_play_again_from(g_state.chosen))
            for (int y = kPlotTop; y < kPlotBottom; y += 6)
                fill_box(x_of(c->turn), y, 2, 3, kHoverRed);

    const std::size_t n = series.size();
    for (std::size_t k = 0; k < n; ++k) {
        const SDL_Color c = kColours[k % kColours.size()];
        const auto& p = series[k].points;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const int x = x_of(p[i].first), y = y_of(p[i].second, axis_top);
            if (i > 0 && g_state.page != kSpiesPage)
                draw_line(x_of(p[i - 1].first), y_of(p[i - 1].second, axis_top), x, y, c);
            // Marks on every point while they stay apart, else on every few, staggered by series.
            const std::size_t every = std::max<std::size_t>(1, p.size() / 12);
            if (g_state.page == kSpiesPage || i % every == k % every || i + 1 == p.size())
                draw_mark(int(k), x, y, c);
        }
    }
    // The legend: each series' mark on its line and its name, in the series' colour.
    for (std::size_t k = 0; k < n; ++k) {
        const SDL_Color c = kColours[k % kColours.size()];
        const int y = kPlotTop + static_cast<int>(k) * (L16 + 8);
        fill_box(kLegendX, y + L16 / 2, 24, 2, c);
        draw_mark(static_cast<int>(k), kLegendX + 12, y + L16 / 2, c);
        draw_text(a.screen, kLegendX + 32, y, a.font_small, series[k].label, c);
    }
}

}  // namespace

void enter_chronicle() {
    g_state = State{};
    g_state.chronicle = read_chronicle();
    // Copies of turns after this one are left by an earlier game under the same names: the chronicle
    // tells this game's history up to now.
    Chronicle& c = g_state.chronicle;
    const Quantity now = realm().turn;
    std::erase_if(c.copies, [now](const ChronicleCopy& k) { return k.turn > now; });
    std::erase_if(c.damaged, [now](const ChronicleGap& k) { return k.turn > now; });
    std::erase_if(c.spied, [now](const SpyReport& k) { return k.turn > now; });
    // The last turn before the one being played is offered first.
    const auto& copies = g_state.chronicle.copies;
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (copies[i].turn < realm().turn) g_state.chosen = i;
}

void bind_chronicle(handler_slots& slots) {
    slots[R::BACK] = &back;
    slots[R::PREVIOUS_PAGE] = &previous_page;
    slots[R::NEXT_PAGE] = &next_page;
    slots[R::EARLIER] = &earlier;
    slots[R::LATER] = &later;
    slots[R::PLAY_AGAIN] = &ask;
    slots[R::CONFIRM] = &confirm;
    slots[R::CANCEL] = &cancel;
}

int chronicle_page() {
    return g_state.page;
}

int draw_chronicle() {
    const Assets& a = assets();
    blit(a.news, 0, 0);
    const int L16 = line_skip(a.font_small), L32 = line_skip(a.font_large), L64 = line_skip(a.font_huge);
    const bool confirming = g_state.confirming;

    // The page's corners hold the parchment's ornaments: the top row keeps clear of them.
    const char* back_text = TR("Zpět do hry");
    if (draw_item(R::BACK, kWindowW - text_width(a.font_large, back_text) - kCorner, 8, a.font_large,
                  back_text, red(188)) < 0)
        return -1;
    const std::string title =
        fill(TR("Kronika: %1$s (%2$s/%3$s)"), {tr(kPageTitles[static_cast<std::size_t>(g_state.page)]),
                                               number_text(g_state.page + 1), number_text(kPages)});
    // The title in the large font where it fits beside the way back, else in the book face.
    const int room = kWindowW - text_width(a.font_large, back_text) - 2 * kCorner - 24;
    TTF_Font* title_font = text_width(a.font_large, title) <= room ? a.font_large : a.font_book;
    draw_text(a.screen, kCorner, title_font == a.font_large ? 8 : 8 + (L32 - L16) / 2, title_font, title,
              kBlack);

    const std::vector<Series> series = page_series(g_state.page);
    const bool empty =
        std::all_of(series.begin(), series.end(), [](const Series& s) { return s.points.empty(); });
    // While the question is asked it stands alone on the page.
    if (!confirming && empty) {
        const char* note = g_state.page == kSpiesPage
                               ? TR("Tvoji špehové zatím nic nezjistili.")
                               : TR("Kronika je zatím prázdná: první záznam přibude po prvním tahu.");
        draw_text_block(a.screen, kPlotTop + 64, 32, kWindowW - 64, a.font_book, note, kBlack);
    } else if (!confirming) {
        // Room at the left for the longest number on the axis.
        Quantity top = 1;
        for (const Series& s : series)
            for (auto [turn, v] : s.points)
                top = std::max(top, v);
        const Quantity step = nice_step(top, 5);
        const Quantity axis_top = sat_add(top, step - 1) / step * step;
        draw_plot(series, 16 + text_width(a.font_small, number_text(axis_top)) + 8);
    }

    // Below the turn axis and its name.
    const int note_y = kPlotBottom + 8 + 2 * L16;
    const auto& damaged = g_state.chronicle.damaged;
    if (!damaged.empty()) {
        std::string turns;
        // A list grows by the language's own pattern for one more item.
        for (const ChronicleGap& g : damaged)
            turns =
                turns.empty() ? number_text(g.turn) : fill(TR("%1$s, %2$s"), {turns, number_text(g.turn)});
        const std::string note = fill(
            TRN(static_cast<Quantity>(damaged.size()), "Záznam tahu %1$s je poškozený a v kronice chybí.",
                "Záznamy tahů %1$s jsou poškozené a v kronice chybí.",
                "Záznamy tahů %1$s jsou poškozené a v kronice chybí."),
            {turns});
        // A long list of damaged turns is cut above the row of the pages rather than run into it.
        SDL_Rect area{0, 0, static_cast<Uint16>(kWindowW), static_cast<Uint16>(kWindowH - L64)};
        SDL_SetClipRect(a.screen, &area);
        if (!g_state.failed)
            draw_text_block(a.screen, note_y, 16, kWindowW - 32, a.font_small, note.c_str(), kHoverRed);
        SDL_SetClipRect(a.screen, nullptr);
    }
    if (g_state.failed) {
        draw_text_block(a.screen, note_y, 16, kWindowW - 32, a.font_small,
                        TR("Hru se nepodařilo vrátit do dřívějšího tahu; hraje se dál, jak stála."),
                        kHoverRed);
    }

    // The pages at the bottom corners, the turn to play again from between them.
    const int bottom = kWindowH - L64;
    auto item_or_placeholder = [&](std::int32_t region, bool shown, int x, int y, TTF_Font* f,
                                   const std::string& text) {
        if (!shown) return register_placeholder(region);
        return draw_item(region, x, y, f, text);
    };
    if (item_or_placeholder(R::PREVIOUS_PAGE, !confirming, 16, bottom, a.font_huge, "<<") < 0) return -1;
    const int next_w = text_width(a.font_huge, ">>");
    if (item_or_placeholder(R::NEXT_PAGE, !confirming, kWindowW - next_w - 16, bottom, a.font_huge, ">>") < 0)
        return -1;

    const ChronicleCopy* c = chosen_copy();
    const bool offer = c && can_play_again_from(g_state.chosen);
    const std::string ask_text = offer ? fill(TR("Hrát znovu od tahu %1$s"), {number_text(c->turn)}) : "";
    const int ask_w = text_width(a.font_large, ask_text);
    const int ask_x = kWindowW / 2 - ask_w / 2;
    const int ask_y = kWindowH - L64 + (L64 - L32) / 2;
    // The turn one earlier and one later: the amount boxes' minus and plus, beside the offer.
    const int icon_y = ask_y + L32 / 2 - height_of(a.minus16) / 2;
    if (picture_button(R::EARLIER, offer && !confirming && g_state.chosen > 0, a.minus16, a.minus16act,
                       ask_x - width_of(a.minus16) - 16, icon_y) < 0)
        return -1;
    if (picture_button(R::LATER, offer && !confirming && can_play_again_from(g_state.chosen + 1), a.plus16,
                       a.plus16act, ask_x + ask_w + 16, icon_y) < 0)
        return -1;
    if (item_or_placeholder(R::PLAY_AGAIN, offer && !confirming, ask_x, ask_y, a.font_large, ask_text) < 0)
        return -1;

    if (confirming && offer) {
        // A stone-grey box over the plot with the question and its two answers.
        const int bx = 64, bw = kWindowW - 128, by = 140, bh = 160;
        fill_box(bx - 3, by - 3, bw + 6, bh + 6, kInk);
        fill_box(bx, by, bw, bh, SDL_Color{226, 214, 186, 255});
        const Quantity last = g_state.chronicle.copies.back().turn;
        const Quantity later = last - c->turn;
        const std::string question = fill(
            TRN(later,
                "Hrát znovu od začátku tahu %1$s: záznam tahu %2$s se odloží stranou a zůstane uložen.",
                "Hrát znovu od začátku tahu %1$s: záznamy tahů %2$s až %3$s se odloží stranou a zůstanou "
                "uloženy.",
                "Hrát znovu od začátku tahu %1$s: záznamy tahů %2$s až %3$s se odloží stranou a zůstanou "
                "uloženy."),
            {number_text(c->turn), number_text(c->turn + 1), number_text(last)});
        draw_text_block(a.screen, by + 16, bx + 16, bw - 32, a.font_book, question.c_str(), kBlack);
        const char* yes = TR("Ano, hrát znovu");
        const char* no = TR("Ne");
        const int yes_w = text_width(a.font_large, yes);
        const int y = by + bh - L32 - 16;
        if (draw_item(R::CONFIRM, bx + bw / 3 - yes_w / 2, y, a.font_large, yes) < 0) return -1;
        if (draw_item(R::CANCEL, bx + 2 * bw / 3 - text_width(a.font_large, no) / 2, y, a.font_large, no) < 0)
            return -1;
    } else {
        if (register_placeholder(R::CONFIRM) < 0 || register_placeholder(R::CANCEL) < 0) return -1;
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
