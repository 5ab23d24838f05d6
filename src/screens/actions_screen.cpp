// SPDX-License-Identifier: GPL-3.0-or-later
// The actions screen: the turn's hostile orders. Thieves spy and steal, the mages cast the four spells,
// knights and heavy cavalry are gathered into one attack, and ships fight at sea or sail for the four
// islands. Every button shows exactly while its order would be carried out.
#include <array>
#include <string>

#include "common/czech.h"
#include "common/language.h"
#include "conflict/orders.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"

namespace kesh {

namespace R = actions_regions;

namespace {

// Draws the orders screen and ties its regions to functions that pass each order on to the
// conflict code. Parallel tables give row by row the label, action kind and region of thieves'
// orders, spells and islands; drawing walks them in loops, while the handlers pick their row by
// template argument. The screen keeps no state of its own: the amount comes from the session, the
// troops and islands from the realm, the gathered attack and the last cast from the orders.
// Entering clears that attack, and drawing tests each order again.
constexpr auto kThiefLabels =
    std::to_array<Text>({TX("Špionáž vojsk"), TX("Špionáž zásob"), TX("Kradení"), TX("Zabíjení")});
static_assert(kThiefLabels.size() == 4);
// Row j here belongs to row j of the labels and of the regions: row 2 is Kradení, THI_RES and
// STEAL. The assertions compare lengths only, so two swapped rows would still compile and put a
// label over another order.
constexpr auto kThiefKinds = std::to_array<action_kind>({SPY_ARM, SPY_RES, THI_RES, THI_ARM});
static_assert(kThiefKinds.size() == kThiefLabels.size());
// Each thieves' order has two regions: its amount, then all the free thieves.
constexpr auto kThiefRegions = std::to_array<R::region>({R::SPY_ARMY, R::SPY_STOCKS, R::STEAL, R::KILL});
static_assert(kThiefRegions.size() == kThiefKinds.size());
// The row number is also the spell number given to cast_spell and the index into the realm's
// spell_flags, so the order of these rows is fixed by more than the layout.
constexpr auto kSpellRegions =
    std::to_array<R::region>({R::SPELL_FOG, R::SPELL_BANNER, R::SPELL_WIND, R::SPELL_CANDLES});
static_assert(kSpellRegions.size() == kSpells);

constexpr auto kSpellLabels =
    std::to_array<Text>({TX("Hustá mlha"), TX("Svatá korouhev"), TX("Dobrý vítr"), TX("Světlo svící")});
static_assert(kSpellLabels.size() == kSpells);

// Rows follow the index of realm_islands(): the name, the conquest order and the region of island
// i are all taken with the same i.
constexpr auto kIslandNames = std::to_array<Text>({TX("Jania"), TX("Elisea"), TX("Jonín"), TX("Luk'lur")});
static_assert(kIslandNames.size() == kIslands);
constexpr auto kConquests = std::to_array<action_kind>({SHI_JAN, SHI_ELS, SHI_JON, SHI_LUK});
static_assert(kConquests.size() == kIslands);
constexpr auto kIslandRegions =
    std::to_array<R::region>({R::CONQUER_JANIA, R::CONQUER_ELISEA, R::CONQUER_JONIN, R::CONQUER_LUKLUR});
static_assert(kIslandRegions.size() == kIslands);

// The region of an order's "all" button, right after its amount button.
constexpr std::int32_t all_of(R::region r) {
    // Relies on the region enum listing each "all" region directly after its amount region. A
    // region inserted between the two would make the drawn button answer to the wrong handler.
    return static_cast<std::int32_t>(r) + 1;
}

// Read afresh by drawing and by the handlers, so a click orders the amount the session holds at
// that moment and not a copy kept from an earlier frame.
Quantity amount() {
    return session().action_amount;
}

// x of label j of a row of four spread across the window.
std::array<int, 4> spread_row(const std::array<Text, 4>& labels, TTF_Font* font) {
    std::array<int, 4> w{}, x{};
    int sum = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        w[j] = text_width(font, tr(labels[j]));
        sum += w[j];
    }
    // The window less a margin of 16 on both sides and less the labels is split into three gaps.
    // With widths 100, 120, 80 and 90 and 300 pixels left over, the gap is 100 and the labels
    // start at 16, 216, 436 and 616. The division drops at most 2 pixels at the right; labels too
    // wide for the row give a negative gap and overlap.
    const int gap = (kWindowW - 32 - sum) / 3;
    int before = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        x[j] = 16 + before + static_cast<int>(j) * gap;
        before += w[j];
    }
    return x;
}

void heading(const char* text, int y) {
    draw_centred(kWindowW / 2, y, assets().font_large, text, kIdleRed);
}

// Callers pass the lower edge of a section less one small line, so the text ends about where the
// next heading begins: with a line skip of 16, 255 - L16 puts it at 239, above the heading at 254.
void info_line(const std::string& text, int y, SDL_Color colour = kBlack) {
    draw_centred(kWindowW / 2, y, assets().font_small, text, colour);
}

// Handlers: one per region, each passing the screen's amount to its order.
template <int J>
std::int32_t send_thieves() {
    // The row is a template argument because a handler is called without arguments: each instance
    // is a function of its own that already knows its order.
    return send_units(kThiefKinds[J], amount());
}
template <int J>
std::int32_t send_all_thieves() {
    // Takes no amount; how many units go is settled by send_all_units when the button is clicked,
    // not when it was drawn.
    return send_all_units(kThiefKinds[J]);
}
template <int S>
std::int32_t cast() {
    // A spell is cast whole, so the screen's amount plays no part here.
    return cast_spell(S);
}
template <int U>
std::int32_t add_to_attack() {
    // The template parameter is an int, to which KNIGHTS and HEAVY_CAVALRY convert by themselves;
    // the cast turns it back into the enum that the orders expect.
    return add_pending(static_cast<UnitType>(U), amount());
}
template <int U>
std::int32_t add_all_to_attack() {
    return add_all_pending(static_cast<UnitType>(U));
}
template <int I>
std::int32_t send_ships() {
    return send_units(kConquests[I], amount());
}
template <int I>
std::int32_t send_all_ships() {
    return send_all_units(kConquests[I]);
}

}  // namespace

// The clearing belongs to entering and not to drawing: draw_actions_screen shows the gathered
// attack, and clearing it there would lose the troops with the next redraw.
void enter_actions_screen() {
    // Entering starts a new attack: the knights and cavalry gathered for the last one go back.
    clear_pending_attack();
}

// The number in each template argument must be the table row whose region stands on the left:
// STEAL takes 2 because kThiefRegions[2] is STEAL. A wrong number compiles and makes the button
// send a different order from the one it was drawn and tested for.
void bind_actions_screen(handler_slots& slots) {
    slots[R::BACK] = [] {
        enter_screen(GAME_MENU);
        return std::int32_t{0};
    };
    slots[R::PLUS] = &multiply_amount;
    slots[R::MINUS] = &divide_amount;
    slots[R::SPY_ARMY] = &send_thieves<0>;
    slots[R::SPY_ARMY_ALL] = &send_all_thieves<0>;
    slots[R::SPY_STOCKS] = &send_thieves<1>;
    slots[R::SPY_STOCKS_ALL] = &send_all_thieves<1>;
    slots[R::STEAL] = &send_thieves<2>;
    slots[R::STEAL_ALL] = &send_all_thieves<2>;
    slots[R::KILL] = &send_thieves<3>;
    slots[R::KILL_ALL] = &send_all_thieves<3>;
    slots[R::SPELL_FOG] = &cast<0>;
    slots[R::SPELL_BANNER] = &cast<1>;
    slots[R::SPELL_WIND] = &cast<2>;
    slots[R::SPELL_CANDLES] = &cast<3>;
    slots[R::ADD_KNIGHTS] = &add_to_attack<KNIGHTS>;
    slots[R::ADD_ALL_KNIGHTS] = &add_all_to_attack<KNIGHTS>;
    slots[R::ADD_CAVALRY] = &add_to_attack<HEAVY_CAVALRY>;
    slots[R::ADD_ALL_CAVALRY] = &add_all_to_attack<HEAVY_CAVALRY>;
    // The button is always offered, so a refused attack (more busy than count, which an edited savegame
    // restores) does nothing rather than end the game.
    slots[R::ATTACK] = [] {
        send_attack();
        return std::int32_t{0};
    };
    // Sea battle is a single order without a table row, so it names SHI_DAM directly instead of
    // using the ship templates, which cover the four conquests.
    slots[R::SEA_BATTLE] = [] { return std::int32_t{send_units(SHI_DAM, amount())}; };
    slots[R::SEA_BATTLE_ALL] = [] { return std::int32_t{send_all_units(SHI_DAM)}; };
    slots[R::CONQUER_JANIA] = &send_ships<0>;
    slots[R::CONQUER_JANIA_ALL] = &send_all_ships<0>;
    slots[R::CONQUER_ELISEA] = &send_ships<1>;
    slots[R::CONQUER_ELISEA_ALL] = &send_all_ships<1>;
    slots[R::CONQUER_JONIN] = &send_ships<2>;
    slots[R::CONQUER_JONIN_ALL] = &send_all_ships<2>;
    slots[R::CONQUER_LUKLUR] = &send_ships<3>;
    slots[R::CONQUER_LUKLUR_ALL] = &send_all_ships<3>;
    // The amount box is bound like a button, but its region is registered by the last statement of
    // the drawing.
    slots[R::AMOUNT] = &start_number_entry;
}

// Draws the sections from top to bottom at fixed heights and passes each button the answer of its
// own order's test. The first region that fails ends the drawing with -1 before the flip, so this
// function does not present a half-drawn frame.
int draw_actions_screen() {
    const Assets& a = assets();
    const int W = kWindowW;
    const Realm& r = realm();
    // Heights of a line in the large and the small font, measured from the loaded fonts; the
    // offsets below a label or above a section's edge are built from them.
    const int L32 = line_skip(a.font_large), L16 = line_skip(a.font_small);

    // The background goes first and the frames over it; everything after is painted on top, so
    // these two must stay ahead of the rest.
    blit(a.actions, 0, 0);
    blit(a.actframes, 0, 0);
    if (draw_back_to_game(R::BACK) < 0) return -1;
    draw_amount_label();
    if (draw_amount_box(amount(), R::PLUS, R::MINUS) < 0) return -1;

    // Thieves.
    heading(TR("Zloději"), 48);
    const std::array<int, 4> tx = spread_row(kThiefLabels, a.font_large);
    for (std::size_t j = 0; j < 4; ++j) {
        draw_text(a.screen, tx[j], 74, a.font_large, tr(kThiefLabels[j]), kIdleRed);
        // The middle of the label is where its two buttons meet: the amount button ends there and
        // the "all" button starts there. A label at 216 that is 120 wide gives 276, so with
        // pictures 40 wide the pair covers 236 to 316.
        const int mid = tx[j] + text_width(a.font_large, tr(kThiefLabels[j])) / 2;
        const action_kind k = kThiefKinds[j];
        if (picture_button(kThiefRegions[j], can_send_units(k, amount()), a.thief, a.thiefact,
                           mid - width_of(a.thief), 74 + L32, nullptr,
                           lack_text(send_shortfall(k, amount()))) < 0)
            return -1;
        // The shortfall is asked for one thief, not for the amount, because sending all needs no
        // more than one that can go. With an amount of 10 and 3 free thieves, the text for 10
        // would name a lack that does not stop this order.
        if (picture_button(all_of(kThiefRegions[j]), can_send_all_units(k), a.multithief, a.multithiefact,
                           mid, 74 + L32, a.thief, lack_text(send_shortfall(k, 1))) < 0)
            return -1;
    }
    const unit_row thieves = realm_army().get(THIEVES);
    // Asked of free_units rather than worked out here as count minus busy, because a loaded game
    // may hold more busy units than there are.
    const Quantity idle_thieves = free_units(THIEVES);
    // Three counts, each choosing the form of its own sentence.
    info_line(
        fill(TRN(thieves.count, "Tvému velení podléhá %s zloděj.", "Tvému velení podléhají %s zloději.",
                 "Tvému velení podléhá %s zlodějů."),
             {number_text(thieves.count)}) +
            " " +
            fill(TRN(thieves.busy, "Z nich je %s v akci.", "Z nich jsou %s v akci.", "Z nich je %s v akci."),
                 {number_text(thieves.busy)}) +
            " " +
            fill(TRN(idle_thieves, "Na Tvé rozkazy čeká %s.", "Na Tvé rozkazy čekají %s.",
                     "Na Tvé rozkazy čeká %s."),
                 {number_text(idle_thieves)}),
        152 - L16);

    // Magic.
    heading(TR("Magie"), 151);
    const std::array<int, 4> sx = spread_row(kSpellLabels, a.font_large);
    for (std::size_t s = 0; s < kSpellLabels.size(); ++s) {
        draw_text(a.screen, sx[s], 177, a.font_large, tr(kSpellLabels[s]), kIdleRed);
        // Centres the single picture under its label: for a label at 16 that is 120 wide and a
        // picture 40 wide, 16 + 60 - 20 = 56.
        const int x = sx[s] + text_width(a.font_large, tr(kSpellLabels[s])) / 2 - width_of(a.magic) / 2;
        const int spell = static_cast<int>(s);
        // The shortfall is asked for only when the spell cannot be cast; a spell on offer has
        // nothing lacking to explain.
        if (can_cast(spell)) {
            if (picture_button(kSpellRegions[s], true, a.magic, a.magicact, x, 177 + L32, a.thief) < 0)
                return -1;
        } else {
            if (picture_button(kSpellRegions[s], false, a.magic, a.magicact, x, 177 + L32, a.thief,
                               lack_text(cast_shortfall(spell))) < 0)
                return -1;
            // Painted after the button so that the mark lies over it. A spell can be refused for
            // other reasons, such as a lack the text names, so the flag decides on the mark and
            // not the refusal alone.
            if (r.spell_flags[s]) blit(a.casted, x, 177 + L32);
        }
    }
    const Quantity mages = realm_people().get(MAGES);
    // Successes out of 100 trial rolls at the last recount, which is why the sentences say "ze
    // sta". Drawing does not roll again, so the number stays steady between redraws.
    const Quantity estimate = session().mage_success_estimate;
    const cast_report& cast = last_cast();
    // The range test comes first because the spell number indexes the labels below; a report whose
    // number is outside 0 to 3 falls through to the ordinary line about the mages.
    if (cast.spell >= 0 && cast.spell < kSpells && !cast.took) {
        // A failed spell leaves no mark on its button: the line says so, with what it cost.
        info_line(fill(TR("Kouzlo %1$s se nepovedlo a stálo %2$s magie. Naděje mágů na úspěch je "
                          "přibližně %3$s ze sta."),
                       {tr(kSpellLabels[static_cast<std::size_t>(cast.spell)]), number_text(cast.cost),
                        number_text(estimate)}),
                  255 - L16, kHoverRed);
    } else {
        info_line(fill(TRN(mages, "Ve Tvé krásné zemi žije %s mág.", "Ve Tvé krásné zemi žijí %s mágové.",
                           "Ve Tvé krásné zemi žije %s mágů."),
                       {number_text(mages)}) +
                      " " +
                      // Said without a count of tries, so that neither the mages' number nor the
                      // estimate's has to agree with it ("Jeho" for one mage, "ve 2 pokusech").
                      fill(TR("Naděje mágů na úspěch je přibližně %s ze sta."), {number_text(estimate)}),
                  255 - L16);
    }

    // Soldiers, gathered into one attack.
    heading(TR("Vojáci"), 254);
    draw_text(a.screen, 16, 281, a.font_large, TR("Rytíři"), kIdleRed);
    draw_text(a.screen, W / 2, 281, a.font_large, TR("Těžká jízda"), kIdleRed);
    for (int k = 0; k < 2; ++k) {
        const UnitType u = k == 0 ? KNIGHTS : HEAVY_CAVALRY;
        const R::region one = k == 0 ? R::ADD_KNIGHTS : R::ADD_CAVALRY;
        // Right edge of the pair in its half of the window, 32 pixels in: W / 2 - 32 for the
        // knights and, with an even width, W - 32 for the cavalry. The amount button starts two
        // picture widths to its left and the "all" button one.
        const int right = (W / 2) * (k + 1) - 32;
        if (picture_button(one, can_add_pending(u, amount()), a.soldier, a.soldieract,
                           right - 2 * width_of(a.soldier), 281, nullptr,
                           lack_text(pending_shortfall(u, amount()))) < 0)
            return -1;
        // Adding all of them is offered while any is still free for the attack.
        if (picture_button(all_of(one), can_add_pending(u, 1), a.multisoldier, a.multisoldieract,
                           right - width_of(a.soldier), 281, a.soldier,
                           lack_text(pending_shortfall(u, 1))) < 0)
            return -1;
    }
    const pending_army p = pending_attack();
    // The numbered places let a translation reorder the three values. The arguments must keep this
    // order: strength, cavalry, knights.
    const std::string attack =
        fill(TR("Útok o základní síle %1$s: těžká jízda %2$s, rytíři %3$s. Poslat?"),
             {number_text(pending_attack_strength()), number_text(p.heavy_cavalry), number_text(p.knights)});
    // Centres the small text within a large line starting at 311. With line skips of 32 and 16 the
    // text goes to 319, and taking the same 8 off again puts the button at 311.
    const int attack_y = 311 + (L32 - L16) / 2;
    draw_text(a.screen, 16, attack_y, a.font_small, attack, kIdleRed);
    // Always offered: an empty or impossible attack is the order's own business.
    if (picture_button(R::ATTACK, true, a.attack, a.attackact, 16 + 16 + text_width(a.font_small, attack),
                       attack_y - (L32 - L16) / 2) < 0)
        return -1;
    const unit_row knights = realm_army().get(KNIGHTS), cavalry = realm_army().get(HEAVY_CAVALRY);
    info_line(fill(TRN(knights.count, "Máš %s rytíře.", "Máš %s rytíře.", "Máš %s rytířů."),
                   {number_text(knights.count)}) +
                  " " +
                  fill(TRN(cavalry.count, "Těžká jízda má %s jezdce.", "Těžká jízda má %s jezdce.",
                           "Těžká jízda má %s jezdců."),
                       {number_text(cavalry.count)}) +
                  " " +
                  fill(TR("Volných z nich: rytířů %1$s, jezdců %2$s."),
                       {number_text(free_units(KNIGHTS)), number_text(free_units(HEAVY_CAVALRY))}),
              357 - L16);

    // Ships.
    heading(TR("Lodě"), 358);
    const char* battle = TR("Lodní bitva");
    const int bw = text_width(a.font_large, battle);
    draw_text(a.screen, 16, 384, a.font_large, battle, kIdleRed);
    // Left edge of the island part, measured from the translated battle label, so a longer
    // translation pushes the islands right and narrows both of their columns.
    const int X1 = 16 + bw + 32;
    draw_text(a.screen, X1, 384, a.font_large, TR("Dobytí ostrova:"), kIdleRed);
    const int ship_w = width_of(a.ship);
    // The two buttons meet under the middle of the battle label, at 16 + bw / 2, as the thieves'
    // pairs do under theirs.
    if (picture_button(R::SEA_BATTLE, can_send_units(SHI_DAM, amount()), a.ship, a.shipact,
                       16 + bw / 2 - ship_w, 384 + L32, a.thief,
                       lack_text(send_shortfall(SHI_DAM, amount()))) < 0)
        return -1;
    if (picture_button(R::SEA_BATTLE_ALL, can_send_all_units(SHI_DAM), a.multiship, a.multishipact,
                       16 + bw / 2, 384 + L32, a.thief, lack_text(send_shortfall(SHI_DAM, 1))) < 0)
        return -1;

    for (int i = 0; i < kIslands; ++i) {
        // Column and row of a two by two grid: island 1 is at the upper right, island 2 at the
        // lower left.
        const int c = i % 2, q = i / 2;
        const island_row island = realm_islands().get(i);
        // Taking 800 for W and 200 for X1 as an example, the names start at 232 and 508, and the
        // right edges computed below are 484 and 768, which leaves 24 pixels between the left pair
        // of buttons and the right name.
        const int x = X1 + 32 + (c * (W - X1 - 48)) / 2;
        // Multiplies before dividing so that the fraction is dropped only once: row 0 gives 4928 /
        // 13 = 379, so y is 419, and row 1 gives 5376 / 13 = 413, so y is 453.
        const int y = ((q + 11) * 448) / 13 + 40;
        // Bright for an island of the enemy, the usual label colour for a free one, blue for the
        // realm's own.
        const SDL_Color colour = island.state == 2 ? kHoverRed : island.state == 1 ? kIdleRed : kBlue;
        draw_text(a.screen, x, y, a.font_large, tr(kIslandNames[static_cast<std::size_t>(i)]), colour);
        const int right = W - 32 - ((1 - c) * (W - X1 - 32)) / 2;
        if (island.state == 0) {
            // Held by the realm: nothing to conquer, the flag flies instead.
            const R::region one = kIslandRegions[static_cast<std::size_t>(i)];
            // Both regions of the island are registered in this branch too, so each pass of the
            // loop accounts for the same two regions whoever holds the island.
            if (register_placeholder(one) < 0 || register_placeholder(all_of(one)) < 0) return -1;
            // The buttons would cover two ship widths up to the right edge. Starting one and a
            // half widths back centres a flag as wide as a ship in that space: for 40, from 60 to
            // 20 pixels before the edge.
            blit(a.lightflag, right - (3 * ship_w) / 2, y);
            continue;
        }
        const action_kind k = kConquests[static_cast<std::size_t>(i)];
        const R::region one = kIslandRegions[static_cast<std::size_t>(i)];
        const int xb = right - 2 * ship_w;
        if (picture_button(one, can_send_units(k, amount()), a.ship, a.shipact, xb, y, nullptr,
                           lack_text(send_shortfall(k, amount()))) < 0)
            return -1;
        // As with the thieves, the lack is worded for a single ship, the least that sending all of
        // them needs.
        if (picture_button(all_of(one), can_send_all_units(k), a.multiship, a.multishipact, xb + ship_w, y,
                           a.thief, lack_text(send_shortfall(k, 1))) < 0)
            return -1;
    }
    const unit_row ships = realm_army().get(SHIPS);
    const Quantity idle_ships = free_units(SHIPS);
    info_line(
        fill(TRN(ships.count, "Ve Tvých výsostných vodách se plaví %s loď.",
                 "Ve Tvých výsostných vodách se plaví %s lodě.",
                 "Ve Tvých výsostných vodách se plaví %s lodí."),
             {number_text(ships.count)}) +
            " " +
            fill(TRN(idle_ships, "%s z nich stále nedostala žádné rozkazy.",
                     "%s z nich stále nedostaly žádné rozkazy.", "%s z nich stále nedostalo žádné rozkazy."),
                 {number_text(idle_ships)}),
        500 - L16);

    // Drawn last so that the note lies over the sections, and before the flip so that it belongs
    // to the same frame.
    draw_pointer_note();
    flip_screen();
    // Its result is the result of the whole drawing, so a failure here is reported even though the
    // frame has already been flipped.
    return register_amount_box(R::AMOUNT);
}

}  // namespace kesh
