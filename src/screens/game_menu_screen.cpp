// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: the realm's picture built from overlays, the names, eighteen goods with the food and
// gold warnings, the way to the other game screens and the end-turn button.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/czech.h"
#include "common/language.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "turn/account.h"
#include "turn/counsel.h"
#include "turn/turn.h"

namespace kesh {

namespace {

// Buildings per overlay stage: the picture grows by one stage every so many buildings.
namespace R = game_menu_regions;

constexpr auto kStageDivisor = std::to_array<Quantity>({
    128,   // houses
    2048,  // workshops
    2,     // castle
    8,     // defence towers
    2,     // ports
    8,     // lighthouses
    1,     // dragon lairs
    1,     // dragon dens
});
static_assert(kStageDivisor.size() == BUILDING_COUNT);

// The entries, from region TO_MAIN_MENU on.
constexpr auto kEntries =
    std::to_array<Text>({TX("Hlavní menu"), TX("Budovy"), TX("Profese"), TX("Armáda"), TX("Akce")});
static_assert(kEntries.size() == R::TO_ACTIONS + 1);

// Towers first: they stand behind everything else.
constexpr auto kLayerOrder =
    std::to_array<BuildingType>({TOWERS, HOUSES, WORKSHOPS, CASTLE, PORTS, LIGHTHOUSES, LAIRS, DENS});
static_assert(kLayerOrder.size() == BUILDING_COUNT);

template <screen_id Screen>
std::int32_t go_to() {
    enter_screen(Screen);
    return 0;
}

std::int32_t end_turn() {
    const TurnOutcome outcome = run_turn();
    // The news of the turn that ended the game come first, and lead to its end.
    const bool ended = outcome == TurnOutcome::VICTORY || outcome == TurnOutcome::DEFEAT;
    news_lead_to_end_of_game(ended);
    const Session& s = session();
    enter_screen(s.show_home_news     ? HOME_NEWS
                 : s.show_action_news ? ACTION_NEWS
                 : ended              ? END_OF_GAME
                                      : GAME_MENU);
    return 0;
}

// Food: red 128 when this turn's making falls short of what dragons and army eat, red 255 when even
// the stock does not make up for it.
SDL_Color food_colour() {
    const FoodOutlook o = food_outlook();
    if (o.short_even_with_stock()) return kHoverRed;
    if (o.short_of_making()) return kIdleRed;
    return kBlack;
}

// Gold: the wages against the goldsmiths' chain; red 255 when the stock alone does not pay them.
SDL_Color gold_colour() {
    const GoldOutlook o = gold_outlook();
    if (o.short_of_stock()) return kHoverRed;
    if (o.short_of_making()) return kIdleRed;
    return kBlack;
}

// The goods' pictures: six to a row, three rows above the bottom.
struct GoodCell {
    int x, y, w, h;
};
GoodCell good_cell(int i, int line) {
    const int cell = kWindowW / 6;
    const int c = i % 6, g = (17 - i) / 6;
    const int top = kWindowH - 2 * line * (g + 1);
    // From the number's line down, clear of the end-turn circle above the right-hand cell.
    return {c * cell, top, cell, 2 * line - line / 2};
}

// The most urgent pieces of counsel, on a plate below the turn line; the rest are on the counsel page.
constexpr std::size_t kCounselShown = 2;

void draw_counsel_lines(int y, int right) {
    const std::vector<Counsel> all = counsel();
    if (all.empty()) return;
    const Assets& a = assets();
    TTF_Font* f = a.font_small;
    const int L16 = line_skip(f);
    const std::size_t shown = std::min(all.size(), kCounselShown);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shown; ++i)
        lines.push_back(all[i].advice);
    if (all.size() > shown)
        lines.push_back(
            fill(TRN(static_cast<Quantity>(all.size() - shown), "Na stránce Rady je ještě %s rada.",
                     "Na stránce Rady jsou ještě %s rady.", "Na stránce Rady je ještě %s rad."),
                 {number_text(static_cast<Quantity>(all.size() - shown))}));
    int w = 0;
    for (const std::string& l : lines)
        w = std::max(w, text_width(f, l));
    const int x = std::max(8, (right - w) / 2);
    const int h = static_cast<int>(lines.size()) * L16;
    SDL_Rect edge{static_cast<Sint16>(x - 7), static_cast<Sint16>(y - 3), static_cast<Uint16>(w + 14),
                  static_cast<Uint16>(h + 6)};
    SDL_FillRect(a.screen, &edge, SDL_MapRGB(a.screen->format, 96, 64, 32));
    SDL_Rect inner{static_cast<Sint16>(x - 6), static_cast<Sint16>(y - 2), static_cast<Uint16>(w + 12),
                   static_cast<Uint16>(h + 4)};
    SDL_FillRect(a.screen, &inner, SDL_MapRGB(a.screen->format, 242, 228, 196));
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw_text(a.screen, x, y + static_cast<int>(i) * L16, f, lines[i], i < shown ? kHoverRed : kBlack);
}

}  // namespace

std::string game_menu_turn_line() {
    const Realm& r = realm();
    const std::string turn = number_text(r.turn);
    if (!r.peace) return fill(TR("Tah %s"), {turn});
    const Quantity left = peace_turns_left(r.turn);
    if (left == 0) return fill(TR("Tah %s, tímto tahem končí mír"), {turn});
    return fill(TRN(left, "Tah %1$s, mír potrvá ještě %2$s tah", "Tah %1$s, mír potrvá ještě %2$s tahy",
                    "Tah %1$s, mír potrvá ještě %2$s tahů"),
                {turn, number_text(left)});
}

int overlay_stage(int type, Quantity count) {
    if (type < 0 || type >= BUILDING_COUNT) return 0;
    // A single house or workshop is already part of the background.
    const Quantity least = type == HOUSES || type == WORKSHOPS ? 2 : 1;
    if (count < least) return 0;
    const Quantity stage = (count - 1) / kStageDivisor[static_cast<std::size_t>(type)] + 1;
    return static_cast<int>(std::min<Quantity>(stage, 7));
}

void bind_game_menu(handler_slots& slots) {
    slots[R::TO_MAIN_MENU] = &go_to<MAIN_MENU>;
    slots[R::TO_BUILDINGS] = &go_to<BUILDINGS>;
    slots[R::TO_PEOPLE] = &go_to<PEOPLE>;
    slots[R::TO_ARMY] = &go_to<ARMY>;
    slots[R::TO_ACTIONS] = &go_to<ACTIONS>;
    slots[R::END_TURN] = &end_turn;
    slots[R::COUNSEL] = &go_to<COUNSEL>;
    slots[R::TO_CHRONICLE] = &go_to<CHRONICLE>;
    // The goods' pictures only name themselves.
}

int draw_game_menu() {
    const Assets& a = assets();
    const int W = kWindowW, H = kWindowH;
    blit(a.kesh, 0, 0);
    for (BuildingType type : kLayerOrder) {
        const int stage = overlay_stage(type, realm_buildings().count(type));
        const auto t = static_cast<std::size_t>(type), s = static_cast<std::size_t>(stage);
        blit(a.cover[t][s], a.cover_at[t][s].x, a.cover_at[t][s].y);
    }

    const int L32 = line_skip(a.font_large);
    int first_width = 0;
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
        const char* text = tr(kEntries[static_cast<std::size_t>(i)]);
        const int w = text_width(a.font_large, text);
        if (i == 0) first_width = w;
        const int y = i == 0 ? 0 : (i + 2) * L32;
        if (draw_item(R::TO_MAIN_MENU + i, W - w - 16, y, a.font_large, text, i == 0 ? red(188) : kIdleRed) <
            0)
            return -1;
    }

    const Realm& r = realm();
    const std::string title = r.player_name.get() + " (" + r.realm_name.get() + ")";
    draw_text(a.screen, (W - first_width - 16) / 2 - text_width(a.font_large, title) / 2, 0, a.font_large,
              title, kBlack);
    // The turn under the names, centred the same way; the row below it stays free for a warning.
    const std::string turn_line = game_menu_turn_line();
    draw_text(a.screen, (W - first_width - 16) / 2 - text_width(a.font_large, turn_line) / 2, L32,
              a.font_large, turn_line, kBlack);

    // A save that failed is lost at the next crash: the player sees it, on the row below the turn, until
    // a save succeeds.
    if (session().save_failed || session().copy_failed) {
        const char* warning =
            session().save_failed ? TR("Hru se nepodařilo uložit!") : TR("Kopii tahu se nepodařilo uložit!");
        draw_text(a.screen, (W - first_width - 16) / 2 - text_width(a.font_large, warning) / 2, 2 * L32,
                  a.font_large, warning, kHoverRed);
    }

    const int L16 = line_skip(a.font_small);
    draw_counsel_lines(3 * L32 + 4, W - first_width - 16);
    const int cell = W / 6;
    for (int i = 0; i < 18; ++i) {
        const int c = i % 6;
        const int g = (17 - i) / 6;
        const int top = H - 2 * L16 * (g + 1);
        blit(a.res[static_cast<std::size_t>(i)], c * cell, top - L16 / 2);
        const std::string n = number_text(realm_goods().get(Good{i}));
        const int w = text_width(a.font_small, n);
        const int right = (c + 1) * cell;
        int x = right - W / 24 - w / 2;
        if (x + w > right) x = right - w;
        const SDL_Color colour = i == FOOD ? food_colour() : i == GOLD ? gold_colour() : kBlack;
        draw_text(a.screen, x, top, a.font_small, n, colour);
    }

    const int bw = width_of(a.age), bh = height_of(a.age);
    const int x = W - bw, y = H - bh - 96;
    blit(region_hovered(R::END_TURN) ? a.ageact : a.age, x, y);
    if (register_region(R::END_TURN, x + bw / 2, y + bh / 2, -1, 64) < 0) return -1;

    // "Rady" under the other entries, in the same column.
    const char* counsel_entry = TR("Rady");
    if (draw_item(R::COUNSEL, W - text_width(a.font_large, counsel_entry) - 16, 7 * L32, a.font_large,
                  counsel_entry) < 0)
        return -1;

    for (int i = 0; i < 18; ++i) {
        const GoodCell c = good_cell(i, L16);
        if (register_region(R::GOOD + i, c.x, c.y, c.h, c.w) < 0) return -1;
        if (region_hovered(R::GOOD + i)) {
            const std::string name = good_name(Good{i});
            pointer_note(fill(TR("%1$s: %2$s"), {name, number_text(realm_goods().get(Good{i}))}));
        }
    }

    // The chronicle under the way out to the main menu, apart from the entries that lead to orders and the
    // counsel (the rows above the sundial are taken); registered after the goods.
    const char* chronicle = TR("Kronika");
    if (draw_item(R::TO_CHRONICLE, W - text_width(a.font_large, chronicle) - 16, L32, a.font_large,
                  chronicle) < 0)
        return -1;
    draw_pointer_note();
    flip_screen();
    return 0;
}

}  // namespace kesh
