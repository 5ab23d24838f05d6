// SPDX-License-Identifier: GPL-3.0-or-later
// The army screen: the five unit types with their costs for army_amount units and the recruit buttons,
// the training places and shipyards left, the dragons by stage with the growth switch, and the food and
// wage balance of the next turn.
#include <algorithm>
#include <array>

#include "common/czech.h"
#include "common/language.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "turn/account.h"

namespace kesh {

namespace {

namespace R = army_regions;

// Shows what recruiting costs and turns clicks into orders. bind_army_screen stores handlers under
// region ids, and draw_army_screen registers regions under the same ids as it paints, so the two
// must agree. Both sides work from session().army_amount: drawing prices the units for it, and the
// recruit handlers read it again when they run. Stocks and counts are read from the realm at each
// draw. Drawing runs from background to table to food and wage balance, and a negative return
// reports that a button or region failed.
constexpr auto kUnitLabels =
    std::to_array<Text>({TX("Rytíři"), TX("Těžká jízda"), TX("Zloději"), TX("Lodě"), TX("Stíny")});
// Labels are looked up by UnitType value, so their order must follow the enum. This check catches
// a missing or extra label, not two swapped ones.
static_assert(kUnitLabels.size() == UNIT_COUNT);

// Cost columns: what one unit takes, and from which stock; the picture slot shows it.
enum Column { PEOPLE_COL = 0, WEAPONS_COL, GOLD_COL, WOOD_COL, COLUMN_COUNT };
// Indexed by Column, in step with column_stock and column_cost. SPARE supplies only the picture
// here; the number beside it comes from the unemployed.
constexpr auto kColumnPicture = std::to_array<Good>({SPARE, WEAPONS, GOLD, WOOD});  // slot 18 is a person
static_assert(kColumnPicture.size() == COLUMN_COUNT);

// The first column draws on people, the other three on goods. Wood is the default branch, so a new
// column would show the wood stock until it gets its own case.
Quantity column_stock(int k) {
    switch (k) {
        case PEOPLE_COL:
            return realm_people().get(UNEMPLOYED);
        case WEAPONS_COL:
            return realm_goods().get(WEAPONS);
        case GOLD_COL:
            return realm_goods().get(GOLD);
        default:
            return realm_goods().get(WOOD);
    }
}

// Must give k the same meaning as column_stock, since the table compares the two results to decide
// which cells turn red.
std::int32_t column_cost(const unit_row& u, int k) {
    switch (k) {
        case PEOPLE_COL:
            return u.people;
        case WEAPONS_COL:
            return u.weapons;
        case GOLD_COL:
            return u.gold;
        default:
            return u.wood;
    }
}

// The unit is a template argument because a handler takes no parameters: each instance is a plain
// function whose address fits a slot. The amount is read on the click, not at binding.
template <UnitType U>
std::int32_t recruit_order() {
    return recruit(U, session().army_amount);
}
template <UnitType U>
std::int32_t recruit_all() {
    return recruit_max(U, session().army_amount);
}

// Gives the toggle the signature of a handler; the result is 0 whatever the new state.
std::int32_t switch_growth() {
    toggle_dragon_growth();
    return 0;
}

// Row 2 is the heading at y 54. Multiplying before dividing keeps the rounding error under one
// pixel: row 3 gives 444 / 13 = 34, so y 88, and row 7 gives 2220 / 13 = 170, so y 224.
int row_y(int r) {
    return ((r - 2) * 444) / 13 + 54;
}

}  // namespace

// Shadows get no slots, matching the drawing loop, which skips their buttons. A newly recruitable
// unit needs its handlers here as well as its buttons there.
void bind_army_screen(handler_slots& slots) {
    slots[R::BACK] = [] {
        enter_screen(GAME_MENU);
        return std::int32_t{0};
    };
    slots[R::PLUS] = &multiply_amount;
    slots[R::MINUS] = &divide_amount;
    slots[R::RECRUIT_KNIGHTS] = &recruit_order<KNIGHTS>;
    slots[R::RECRUIT_ALL_KNIGHTS] = &recruit_all<KNIGHTS>;
    slots[R::RECRUIT_CAVALRY] = &recruit_order<HEAVY_CAVALRY>;
    slots[R::RECRUIT_ALL_CAVALRY] = &recruit_all<HEAVY_CAVALRY>;
    slots[R::RECRUIT_THIEVES] = &recruit_order<THIEVES>;
    slots[R::RECRUIT_ALL_THIEVES] = &recruit_all<THIEVES>;
    slots[R::RECRUIT_SHIPS] = &recruit_order<SHIPS>;
    slots[R::RECRUIT_ALL_SHIPS] = &recruit_all<SHIPS>;
    slots[R::GROWTH_SWITCH] = &switch_growth;
    slots[R::AMOUNT] = &start_number_entry;
}

int draw_army_screen() {
    const Assets& a = assets();
    TTF_Font* large = a.font_large;
    TTF_Font* small = a.font_small;
    const int W = kWindowW;
    const Realm& realm_state = realm();
    const Quantity amount = session().army_amount;
    const int L16 = line_skip(small);

    const int C = text_width(large, TR("Cena za jednotku")) + 128;
    const int M = text_width(large, TR("Máš"));
    const int Rw = text_width(large, TR("Verbuj"));
    // Splits what the three translated headings leave of 564 pixels into equal gaps, half a gap
    // standing before the first column. With C = 300, M = 60 and Rw = 90, G is 38 and the headings
    // start at 271, 545 and 643. Headings wider than 564 together would make G negative and the
    // columns overlap.
    const int G = (564 - C - M - Rw) / 3;
    const int res_w = width_of(a.res[0]);

    blit(a.army, 0, 0);
    blit(a.armyframes, 0, 0);
    // A failure returns before flip_screen, so this call does not present a half-drawn frame.
    if (draw_back_to_game(R::BACK) < 0) return -1;
    draw_amount_label();
    if (draw_amount_box(amount, R::PLUS, R::MINUS) < 0) return -1;

    draw_text(a.screen, G / 2 + 252, 54, large, TR("Cena za jednotku"), kIdleRed);
    draw_text(a.screen, C + 188 + 3 * G / 2, 54, large, TR("Máš"), kIdleRed);
    draw_text(a.screen, C + 188 + M + 5 * G / 2, 54, large, TR("Verbuj"), kIdleRed);

    {
        const int N = text_width(large, "33554432");
        const int K = text_width(large, TR("Kolik"));
        const int B = text_width(large, TR("Zpět do hry"));
        const int D = (W - 16 - B - (N + 64 + K)) / 8;
        // The space between the amount box and the way back is cut into eighths, and the stocks
        // are centred on the odd ones. With D = 40 the centres lie 40, 120, 200 and 280 pixels
        // into it.
        for (int k = 0; k < COLUMN_COUNT; ++k) {
            const int px = N + 64 + K + D * (2 * k + 1) - res_w / 2;
            blit(a.res[static_cast<std::size_t>(kColumnPicture[static_cast<std::size_t>(k)])], px, 8);
            draw_centred(px + res_w / 2, 16, small, number_text(column_stock(k)), kBlack);
        }
    }

    for (int r = 2; r <= 7; ++r) {
        const int y = row_y(r);
        if (r == 2) {
            draw_centred(102, y, large, TR("Jednotka"), kIdleRed);
            continue;
        }
        // Rows 3 to 7 map to unit values 0 to 4.
        const UnitType unit{r - 3};
        draw_text(a.screen, 32, y, large, tr(kUnitLabels[static_cast<std::size_t>(unit)]), kIdleRed);
        const unit_row u = realm_state.army.get(unit);
        for (int k = 0; k < COLUMN_COUNT; ++k) {
            // Four cost cells share the first column and its gap. With C + G = 338 they start at
            // 188, 272, 357 and 441.
            const int px = ((C + G) * k) / 4 + 188;
            blit(a.res[static_cast<std::size_t>(kColumnPicture[static_cast<std::size_t>(k)])], px, y);
            // The price is for the whole chosen amount: a unit taking 2 gold needs 200 for an
            // amount of 100. A stock of 150 turns the cell red, while exactly 200 leaves it black.
            const Quantity need = sat_mul(column_cost(u, k), amount);
            const bool short_cell = column_stock(k) < need;
            draw_count_on(a.res[static_cast<std::size_t>(kColumnPicture[static_cast<std::size_t>(k)])], px, y,
                          small, number_text(need), short_cell ? kHoverRed : kBlack);
        }
        draw_centred(C + 188 + M / 2 + 3 * G / 2, y + 8, small, number_text(u.count), kBlue);
        if (unit == SHADOWS) continue;  // shadows come by themselves: no buttons, no regions
        // The seam between the two buttons, in the middle of their heading: the single order ends
        // here and the bulk order begins here.
        const int bx = C + 188 + M + Rw / 2 + 5 * G / 2;
        if (picture_button(R::recruit_button(unit), can_recruit(unit, amount), a.arm, a.armact,
                           bx - width_of(a.arm), y, nullptr, lack_text(recruit_shortfall(unit, amount))) < 0)
            return -1;
        // Its lack text is worked out for one unit, so unlike the button before it, it does not
        // change with the chosen amount.
        if (picture_button(R::recruit_all_button(unit), can_recruit_max(unit), a.multiarm, a.multiarmact, bx,
                           y, a.arm, lack_text(recruit_shortfall(unit, 1))) < 0)
            return -1;
    }

    // The budget is counted in thieves, and a soldier takes four. T = 10 offers 2 soldiers or 10
    // thieves; T = 3 offers 0 soldiers or 3 thieves. A negative T matches no branch and leaves the
    // line empty.
    const Quantity T = realm_state.castle_budget.get();
    std::string castle_line;
    if (T > 0)
        // Two counts, two sentences: each chooses its own form.
        castle_line =
            fill(TRN(T / 4, "V hradě můžeš vycvičit ještě %s vojáka.",
                     "V hradě můžeš vycvičit ještě %s vojáky.", "V hradě můžeš vycvičit ještě %s vojáků."),
                 {number_text(T / 4)}) +
            " " +
            fill(TRN(T, "Nebo místo nich %s zloděje, pokud na to máš lidi a suroviny.",
                     "Nebo místo nich %s zloděje, pokud na to máš lidi a suroviny.",
                     "Nebo místo nich %s zlodějů, pokud na to máš lidi a suroviny."),
                 {number_text(T)});
    else if (T == 0 && realm_state.buildings.count(CASTLE) <= 0)
        castle_line = TR("Nemáš hrad, a tak nemůžeš cvičit vojáky ani zloděje.");
    else if (T == 0)
        castle_line = TR("Tvůj hrad je moc malý na výcvik dalších vojáků a zlodějů.");
    // One shipyard counts for one ship, so S is shown undivided. As with the castle, a negative
    // value leaves the line empty.
    const Quantity S = realm_state.shipyard_budget.get();
    std::string shipyard_line;
    if (S > 0)
        shipyard_line =
            fill(TRN(S, "Zbývá Ti %s přístav s dostatkem stavitelů lodí, který ještě nestaví žádnou loď.",
                     "Zbývají Ti %s přístavy s dostatkem stavitelů lodí, které ještě nestaví žádnou loď.",
                     "Zbývá Ti %s přístavů s dostatkem stavitelů lodí, které ještě nestaví žádnou loď."),
                 {number_text(S)});
    else if (S == 0)
        shipyard_line =
            TR("Nemáš žádný přístav s dostatkem stavitelů lodí, ve kterém ještě neprobíhá stavba lodě.");
    // Both lines have fixed places, so an empty castle message leaves a blank line and does not
    // move the shipyard one.
    draw_centred(W / 2, 262, small, castle_line, kBlack);
    draw_centred(W / 2, 262 + L16, small, shipyard_line, kBlack);

    const int draci_w = text_width(large, TR("Draci"));
    draw_centred(W / 2, 293, large, TR("Draci"), kIdleRed);
    {
        const bool on = realm_state.dragon_growth_enabled;
        const bool hovered = region_hovered(R::GROWTH_SWITCH);
        SDL_Surface* pic = on ? (hovered ? a.dragroeact : a.dragroe) : (hovered ? a.dragrodact : a.dragrod);
        // Placed from the measured width of the centred word, so the switch stays 16 pixels clear
        // of it in any language.
        const int x = W / 2 + 16 + draci_w / 2;
        blit(pic, x, 298);
        // The height is passed before the width. The size is taken from one picture for all four
        // states, so the clickable area stays the same when the switch flips or is hovered.
        if (register_region(R::GROWTH_SWITCH, x, 298, height_of(a.dragroe), width_of(a.dragroe)) < 0)
            return -1;
    }

    // Stages fill two columns row by row, even ones at the left. Stage 5 goes to the right column
    // in row 5 / 2 + 8 = 10, at y 4440 / 13 + 54 = 395.
    for (int d = 0; d < kDragonStages; ++d) {
        const int c = d % 2;
        const int x = c * (W / 2 - 16) + 64;
        const int y = ((d / 2 + 8) * 444) / 13 + 54;
        draw_text(a.screen, x, y, large, dragon_stage_name(d), kIdleRed);
        // Offset by the width of the first stage's picture for every stage, so the pictures of a
        // column share their left edge.
        blit(a.dragon[static_cast<std::size_t>(d)], x - width_of(a.dragon[0]) - 8, y);
        // From black for the eggs to blue 252 for the grown dragons.
        const SDL_Color ramp{0, 0, static_cast<Uint8>(36 * d), 255};
        draw_right_aligned(W / 2 - 16 + c * (W / 2 - 16), y, large, number_text(realm_state.dragons.get(d)),
                           ramp);
    }

    const Quantity dragon_need = dragon_food_need();
    const Quantity army_need = realm_state.army.food_need();
    // Dragons and army eat from one stock, so only the sum is checked. Needs of 30 and 70 are
    // covered by 100 food, while 99 brings the red warning.
    const Quantity F = sat_add(dragon_need, army_need);
    const Quantity P = realm_state.army.wages();
    const std::string eaten = fill(TR("Draci sežerou %1$s jídla. Armáda sní %2$s jídla."),
                                   {number_text(dragon_need), number_text(army_need)});
    draw_centred(W / 2, 463, small, eaten, kBlack);
    if (F <= realm_state.goods.get(FOOD))
        draw_centred(W / 2, 463 + L16, small,
                     fill(TR("Celková spotřeba jídla je tedy %s."), {number_text(F)}), kBlack);
    else
        draw_centred(W / 2, 463 + L16, small,
                     fill(TR("Celková spotřeba jídla je tedy %s. Tolik jídla bohužel ve Tvé zemi není!!"),
                          {number_text(F)}),
                     kHoverRed);
    // Wages equal to the gold in stock still count as payable.
    if (P <= realm_state.goods.get(GOLD))
        draw_centred(
            W / 2, 463 + 2 * L16, small,
            fill(TRN(P, "Armáda pobírá žold ve výši %s zlatého.", "Armáda pobírá žold ve výši %s zlatých.",
                     "Armáda pobírá žold ve výši %s zlatých."),
                 {number_text(P)}),
            kBlack);
    else
        draw_centred(
            W / 2, 463 + 2 * L16, small,
            fill(TRN(P, "Armáda pobírá žold ve výši %s zlatého. Tolik zlaťáků bohužel ve Tvé zemi není!!",
                     "Armáda pobírá žold ve výši %s zlatých. Tolik zlaťáků bohužel ve Tvé zemi není!!",
                     "Armáda pobírá žold ve výši %s zlatých. Tolik zlaťáků bohužel ve Tvé zemi není!!"),
                 {number_text(P)}),
            kHoverRed);

    // Comes after the rest of the drawing, so nothing painted above can cover it.
    draw_pointer_note();
    flip_screen();
    return register_amount_box(R::AMOUNT);
}

}  // namespace kesh
