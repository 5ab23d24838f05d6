// SPDX-License-Identifier: GPL-3.0-or-later
// The people screen: the 22 professions in two columns with their guilds and head counts, training
// buttons, and the warning colours of a profession whose consumers outnumber what it can supply.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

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

namespace kesh {

namespace {

namespace R = people_regions;

constexpr auto kLabels = std::to_array<Text>({
    TX("Havíři"),         TX("Slévači"),     TX("Zbrojaři"),   TX("Farmáři"),    TX("Mlynáři"),
    TX("Pekaři"),         TX("Rybáři"),      TX("Lovci"),      TX("Řezníci"),    TX("Kuchaři"),
    TX("Horníci"),        TX("Kameníci"),    TX("Zedníci"),    TX("Dřevorubci"), TX("Truhláři"),
    TX("Stavitelé lodí"), TX("Zlatokopové"), TX("Alchymisté"), TX("Zlatníci"),   TX("Adepti"),
    TX("Druidi"),         TX("Mágové"),
});
static_assert(kLabels.size() == kProfessions);

// Guild picture of each profession.
constexpr auto kGuild = std::to_array({
    0, 0, 0,     // ore miners, smelters, armourers
    1, 1, 1,     // farmers, millers, bakers
    2, 2, 2, 2,  // fishermen, hunters, butchers, cooks
    3, 3,        // quarrymen, stonecutters
    4,           // masons
    5, 5,        // woodcutters, carpenters
    4,           // shipwrights
    6, 6, 6,     // gold diggers, alchemists, goldsmiths
    7, 7, 7,     // adepts, druids, mages
});
static_assert(kGuild.size() == kProfessions);

// Who consumes a profession's output, and the goods slot that holds it; -1: nobody.
struct Supply {
    int consumer;
    int slot;
};
constexpr auto kSupplyTable = std::to_array<Supply>({
    {SMELTERS, ORE},              // ore miners
    {ARMOURERS, IRON},            // smelters
    {-1, -1},                     // armourers
    {MILLERS, GRAIN},             // farmers
    {BAKERS, FLOUR},              // millers
    {-1, -1},                     // bakers
    {BUTCHERS, FISH},             // fishermen
    {BUTCHERS, GAME},             // hunters
    {COOKS, MEAT},                // butchers
    {-1, -1},                     // cooks
    {STONECUTTERS, ROUGH_STONE},  // quarrymen
    {MASONS, STONE},              // stonecutters
    {-1, -1},                     // masons
    {CARPENTERS, LOGS},           // woodcutters
    {MASONS, WOOD},               // carpenters
    {-1, -1},                     // shipwrights
    {ALCHEMISTS, GOLD_ORE},       // gold diggers
    {GOLDSMITHS, RAW_GOLD},       // alchemists
    {-1, -1},                     // goldsmiths
    {DRUIDS, RAW_MAGIC},          // adepts
    {-1, -1},                     // druids
    {-1, -1},                     // mages
});
static_assert(kSupplyTable.size() == kProfessions);

// Red 255 when the consumers outnumber the suppliers and their stock together, red 128 when they
// outnumber the suppliers alone.
SDL_Color supply_colour(Profession p) {
    const Supply s = kSupplyTable[static_cast<std::size_t>(p)];
    if (s.consumer < 0) return kBlack;
    const People& people = realm_people();
    const Goods& goods = realm_goods();
    Quantity x = people.get(p);
    Quantity y = goods.get(Good{s.slot});
    if (p == FISHERMEN || p == HUNTERS) {
        // Both feed the butchers: judged together.
        x = sat_add(people.get(FISHERMEN), people.get(HUNTERS));
        y = sat_add(goods.get(FISH), goods.get(GAME));
    } else if (p == GOLD_DIGGERS) {
        y = goods.get(GOLD_ORE) / 32;
    } else if (p == ALCHEMISTS) {
        y = goods.get(RAW_GOLD) / 16;
    }
    const Quantity z = people.get(Profession{s.consumer});
    if (z > sat_add(x, y)) return kHoverRed;
    if (z > x) return kIdleRed;
    return kBlack;
}

template <int P>
std::int32_t train() {
    return assign_people(Profession{P}, session().people_amount);
}
template <int P>
std::int32_t train_all() {
    return fill_workshops(Profession{P});
}

template <int... P>
constexpr std::array<click_handler, sizeof...(P)> train_handlers(std::integer_sequence<int, P...>) {
    return {&train<P>...};
}
template <int... P>
constexpr std::array<click_handler, sizeof...(P)> train_all_handlers(std::integer_sequence<int, P...>) {
    return {&train_all<P>...};
}

struct Row {
    int label_x;
    int y;
    int c;
};
Row row_of(int p) {
    const int c = p % 2, r = p / 2;
    return Row{c * ((kWindowW - 32) / 2) + 54, (r * 444) / 11 + 54, c};
}

}  // namespace

void bind_people_screen(handler_slots& slots) {
    slots[R::BACK] = [] {
        enter_screen(GAME_MENU);
        return std::int32_t{0};
    };
    const auto one = train_handlers(std::make_integer_sequence<int, kProfessions>{});
    const auto all = train_all_handlers(std::make_integer_sequence<int, kProfessions>{});
    for (Profession p : indices<Profession>(kProfessions)) {
        slots[static_cast<std::size_t>(R::train_button(p))] = one[static_cast<std::size_t>(p)];
        slots[static_cast<std::size_t>(R::fill_button(p))] = all[static_cast<std::size_t>(p)];
    }
    slots[R::PLUS] = &multiply_amount;
    slots[R::MINUS] = &divide_amount;
    slots[R::AMOUNT] = &start_number_entry;
}

int draw_people_screen() {
    const Assets& a = assets();
    const int W = kWindowW;
    const People& people = realm_people();
    const Quantity amount = session().people_amount;
    const Quantity idle = people.get(UNEMPLOYED);
    const Quantity free = free_workshops();

    blit(a.people, 0, 0);
    blit(a.peoframes, 0, 0);
    if (draw_back_to_game(R::BACK) < 0) return -1;
    draw_amount_label();

    const int L32 = line_skip(a.font_large), L16 = line_skip(a.font_small);
    // Training is offered only for as many as the free workshops take, though the command itself would
    // train more and leave the surplus to the end of the turn.
    for (Profession p : indices<Profession>(kProfessions)) {
        const Row row = row_of(p);
        draw_text(a.screen, row.label_x, row.y, a.font_large, tr(kLabels[static_cast<std::size_t>(p)]),
                  supply_colour(p));
        blit(a.guild[static_cast<std::size_t>(kGuild[static_cast<std::size_t>(p)])],
             row.label_x - width_of(a.guild[0]) - 2, row.y);
        const int xt = W / 2 - width_of(a.teachin) - 48 + row.c * (W / 2 - 16);
        if (picture_button(R::train_button(p), can_train(p, amount), a.teachin, a.teachinact, xt, row.y,
                           nullptr, lack_text(train_shortfall(p, amount))) < 0)
            return -1;
        const std::string n = number_text(people.get(p));
        draw_text(a.screen, xt - text_width(a.font_small, n) - 8, row.y + (L32 - L16) / 2, a.font_small, n,
                  kBlack);
    }
    for (Profession p : indices<Profession>(kProfessions)) {
        const Row row = row_of(p);
        const int x = W / 2 - width_of(a.teachinmulti) - 8 + row.c * (W / 2 - 16);
        if (picture_button(R::fill_button(p), can_fill_workshops(p), a.teachinmulti, a.teachinmultiact, x,
                           row.y, nullptr, lack_text(train_shortfall(p, 1))) < 0)
            return -1;
    }

    AmountBox box;
    if (draw_amount_box(amount, R::PLUS, R::MINUS, &box) < 0) return -1;

    const int back_w = text_width(a.font_large, TR("Zpět do hry"));
    const int left = box.minus_x + box.minus_w;
    const int centre = left + ((W - 16 - back_w) - left) / 2;
    // Three counts, each choosing the form of a sentence of its own; the sentences flow over the lines
    // between the amount and the way back, a sentence kept whole on a line where it fits.
    const Quantity all = people.population();
    const std::string sentences[] = {
        fill(TRN(free, "Máš %s volnou dílnu.", "Máš %s volné dílny.", "Máš %s volných dílen."),
             {number_text(free)}),
        fill(TRN(all, "Pod Tvou vládou žije %s člověk.", "Pod Tvou vládou žijí %s lidé.",
                 "Pod Tvou vládou žije %s lidí."),
             {number_text(all)}),
        fill(TRN(idle, "Z nich %s nemá práci.", "Z nich %s nemají práci.", "Z nich %s nemá práci."),
             {number_text(idle)}),
    };
    const int room = (W - 16 - back_w) - left - 16;
    const auto fits = [&](const std::string& line) { return text_width(a.font_small, line) <= room; };
    // Word by word, or with each sentence that fits on a line kept whole on one.
    const auto flow = [&](bool whole) {
        std::vector<std::string> lines{""};
        const auto joined = [&](const std::string& more) {
            return lines.back().empty() ? more : lines.back() + " " + more;
        };
        for (const std::string& sentence : sentences) {
            if (whole && fits(joined(sentence))) {
                lines.back() = joined(sentence);
                continue;
            }
            if (whole && !lines.back().empty() && fits(sentence)) {
                lines.push_back(sentence);
                continue;
            }
            for (std::size_t at = 0; at < sentence.size();) {
                const std::size_t end = std::min(sentence.find(' ', at), sentence.size());
                const std::string word = sentence.substr(at, end - at);
                if (!lines.back().empty() && !fits(joined(word)))
                    lines.push_back(word);
                else
                    lines.back() = joined(word);
                at = end + 1;
            }
        }
        return lines;
    };
    // Two lines have room above the rows of professions.
    std::vector<std::string> lines = flow(true);
    if (lines.size() > 2) lines = flow(false);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw_centred(centre, 8 + static_cast<int>(i) * L16, a.font_small, lines[i], kBlack);

    draw_pointer_note();
    flip_screen();
    return register_amount_box(R::AMOUNT);
}

}  // namespace kesh
