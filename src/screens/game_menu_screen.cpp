// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: the realm's picture built from overlays, the names, eighteen goods with the food and
// gold warnings, the way to the other game screens and the end-turn button.
#include <algorithm>
#include <array>

#include "common/cp1250.h"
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
    std::to_array<Text>({TX("Herní menu"), TX("Budovy"), TX("Profese"), TX("Armáda"), TX("Akce")});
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

Quantity min3(Quantity a, Quantity b, Quantity c) {
    return std::min({a, b, c});
}

// Food: red 128 when this turn's making falls short of what dragons and army eat, red 255 when even
// the stock does not make up for it.
SDL_Color food_colour() {
    const People& p = realm_people();
    const Quantity made =
        sat_add(min3(p.get(FARMERS), p.get(MILLERS), p.get(BAKERS)),
                min3(sat_add(p.get(FISHERMEN), p.get(HUNTERS)), p.get(BUTCHERS), p.get(COOKS)));
    const Quantity need = sat_add(dragon_food_need(), realm_army().food_need());
    if (sat_add(realm_goods().get(FOOD), made) < need) return kHoverRed;
    if (made < need) return kIdleRed;
    return kBlack;
}

// Gold: the wages against the goldsmiths' chain; red 255 when the stock alone does not pay them.
SDL_Color gold_colour() {
    const People& p = realm_people();
    const Quantity made = min3(sat_mul(16, p.get(GOLD_DIGGERS)), sat_mul(16, p.get(ALCHEMISTS)),
                               sat_mul(16, p.get(GOLDSMITHS)));
    const Quantity need = realm_army().wages();
    if (realm_goods().get(GOLD) < need) return kHoverRed;
    if (made < need) return kIdleRed;
    return kBlack;
}

}  // namespace

std::string game_menu_turn_line() {
    const Realm& r = realm();
    std::string line = TR("Tah ") + number_text(r.turn);
    if (!r.peace) return line;
    const Quantity left = peace_turns_left(r.turn);
    if (left == 0) return line + TR(", tímto tahem končí mír");
    return line + TR(", mír potrvá ještě ") + number_text(left) + TRN(left, " tah", " tahy", " tahů");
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
    slots[R::TO_CHRONICLE] = &go_to<CHRONICLE>;
}

int draw_game_menu() {
    const Assets& a = assets();
    const int W = kWindowW, H = kWindowH;
    blit(a.kesh, 0, 0);
    for (BuildingType type : kLayerOrder) {
        const int stage = overlay_stage(type, realm_buildings().count(type));
        blit(a.cover[static_cast<std::size_t>(type)][static_cast<std::size_t>(stage)], 0, 0);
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
    // The chronicle a row apart from the entries that lead to orders, clear of the sundial; registered
    // after the end-turn button.
    const char* chronicle = TR("Kronika");
    const int chronicle_y = std::min(8 * L32, y - L32 - 4);
    if (draw_item(R::TO_CHRONICLE, W - text_width(a.font_large, chronicle) - 16, chronicle_y, a.font_large,
                  chronicle) < 0)
        return -1;
    flip_screen();
    return 0;
}

}  // namespace kesh
