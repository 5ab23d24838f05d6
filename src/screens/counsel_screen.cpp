// SPDX-License-Identifier: GPL-3.0-or-later
// The counsel page: every piece of counsel that holds now, most urgent first, each with its reason and
// the way to the screen that answers it. What does not fit goes on to the next page.
#include <array>
#include <string>
#include <vector>

#include "common/language.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "turn/counsel.h"

namespace kesh {

namespace {

namespace R = counsel_regions;

constexpr int kMargin = 32;
constexpr int kGap = 10;  // between two pieces

// The screens that answer counsel, by CounselAnswer, named as the game menu names them.
struct AnswerScreen {
    screen_id screen;
    Text label;
};
constexpr auto kAnswerScreens = std::to_array<AnswerScreen>({
    {PEOPLE, TX("Profese")},
    {BUILDINGS, TX("Budovy")},
    {ARMY, TX("Armáda")},
    {ACTIONS, TX("Akce")},
});
static_assert(kAnswerScreens.size() == static_cast<std::size_t>(CounselAnswer::ACTIONS) + 1);

struct Paging {
    std::vector<std::size_t> starts{0};  // the first piece of every page reached so far
    std::size_t page = 0;
};
Paging g_paging;
// The screen each answer slot of the page drawn last leads to.
std::array<screen_id, kCounselKinds> g_answers{};

const AnswerScreen& answer_of(const Counsel& c) {
    const auto i = static_cast<std::size_t>(c.answer);
    return kAnswerScreens[i < kAnswerScreens.size() ? i : 0];
}

template <int I>
std::int32_t follow_answer() {
    enter_screen(g_answers[static_cast<std::size_t>(I)]);
    return 0;
}
template <int... I>
constexpr std::array<click_handler, sizeof...(I)> answer_handlers(std::integer_sequence<int, I...>) {
    return {&follow_answer<I>...};
}

std::int32_t next_page() {
    if (g_paging.page + 1 < g_paging.starts.size()) ++g_paging.page;
    return 0;
}

std::int32_t previous_page() {
    if (g_paging.page > 0) --g_paging.page;
    return 0;
}

// ">>" or "<<" in the huge font at the bottom corner; a placeholder when there is no page that way.
int draw_page_arrow(std::int32_t region, bool shown, bool at_right, const char* text) {
    if (!shown) return register_placeholder(region);
    const Assets& a = assets();
    const int L64 = line_skip(a.font_huge);
    const int w = text_width(a.font_huge, text);
    const int x = at_right ? kWindowW - w - 8 : 8;
    draw_text(a.screen, x, kWindowH - L64, a.font_huge, text, region_hovered(region) ? kHoverRed : kIdleRed);
    return register_region(region, x, kWindowH - L64, L64, w);
}

int advice_width(const Counsel& c) {
    return kWindowW - 2 * kMargin - text_width(assets().font_small, tr(answer_of(c).label)) - 24;
}

int piece_height(const Counsel& c) {
    TTF_Font* small = assets().font_small;
    return draw_text_block(nullptr, 0, kMargin, advice_width(c), small, c.advice.c_str(), kHoverRed) +
           draw_text_block(nullptr, 0, kMargin + 16, kWindowW - 2 * kMargin - 16, small, c.reason.c_str(),
                           kBlack);
}

}  // namespace

void enter_counsel_screen() {
    g_paging = Paging{};
}

void bind_counsel_screen(handler_slots& slots) {
    slots[R::BACK] = [] {
        enter_screen(GAME_MENU);
        return std::int32_t{0};
    };
    slots[R::NEXT] = &next_page;
    slots[R::PREVIOUS] = &previous_page;
    const auto answers = answer_handlers(std::make_integer_sequence<int, kCounselKinds>{});
    for (std::size_t i = 0; i < answers.size(); ++i)
        slots[static_cast<std::size_t>(R::ANSWER) + i] = answers[i];
}

int draw_counsel_screen() {
    const Assets& a = assets();
    TTF_Font* small = a.font_small;
    const int L16 = line_skip(small), L32 = line_skip(a.font_large), L64 = line_skip(a.font_huge);
    const std::vector<Counsel> all = counsel();

    blit(a.news, 0, 0);
    // Clear of the page's corner ornament, unlike the order screens' way back.
    const char* back = TR("Zpět do hry");
    if (draw_item(R::BACK, kWindowW - text_width(a.font_large, back) - 2 * kMargin, 8, a.font_large, back,
                  red(188)) < 0)
        return -1;
    draw_text(a.screen, kMargin, 8, a.font_large, TR("Rady"), kIdleRed);
    draw_text(a.screen, kMargin, 8 + L32, small, game_menu_turn_line(), kBlack);

    // Lay out the page: whole pieces, as many as fit above the page arrows (at least one).
    const int top = 16 + L32 + 2 * L16, bottom = kWindowH - L64;
    if (g_paging.page >= g_paging.starts.size()) g_paging.page = 0;
    const std::size_t first = g_paging.starts[g_paging.page];
    struct Placed {
        std::size_t piece;
        int y;
    };
    std::vector<Placed> placed;
    int y = top;
    std::size_t i = first;
    for (; i < all.size() && placed.size() < g_answers.size(); ++i) {
        const int h = piece_height(all[i]);
        if (!placed.empty() && y + h > bottom) break;
        placed.push_back({i, y});
        y += h + kGap;
    }
    const bool more = i < all.size();
    if (more && g_paging.page + 1 == g_paging.starts.size()) g_paging.starts.push_back(i);

    if (all.empty())
        draw_text_block(a.screen, top, kMargin, kWindowW - 2 * kMargin, small,
                        TR("Nic Ti nehrozí: na příští tah je Tvá země připravena."), kBlack);

    if (draw_page_arrow(R::NEXT, more, true, ">>") < 0) return -1;
    if (draw_page_arrow(R::PREVIOUS, g_paging.page > 0, false, "<<") < 0) return -1;

    for (std::size_t slot = 0; slot < g_answers.size(); ++slot) {
        const std::int32_t region = R::ANSWER + static_cast<std::int32_t>(slot);
        if (slot >= placed.size()) {
            if (register_placeholder(region) < 0) return -1;
            continue;
        }
        const Counsel& c = all[placed[slot].piece];
        const AnswerScreen& answer = answer_of(c);
        g_answers[slot] = answer.screen;
        const int py = placed[slot].y;
        const char* label = tr(answer.label);
        // The advice wraps short of the answer, which stands at the right of its first line.
        const int advice_h =
            draw_text_block(a.screen, py, kMargin, advice_width(c), small, c.advice.c_str(), kHoverRed);
        if (draw_item(region, kWindowW - kMargin - text_width(small, label), py, small, label) < 0) return -1;
        draw_text_block(a.screen, py + advice_h, kMargin + 16, kWindowW - 2 * kMargin - 16, small,
                        c.reason.c_str(), kBlack);
    }

    flip_screen();
    return 0;
}

}  // namespace kesh
