// SPDX-License-Identifier: GPL-3.0-or-later
// The manual: the player's guide, a chapter's heading in the large face above its paragraphs in the
// small one, paged with ">>" and "<<" like the action news. The way back to the menu stays where it is
// on every such page.
#include "shell/manual_screen.h"

#include <array>
#include <string>

#include "common/language.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/manual_text.h"
#include "shell/screens.h"
#include "turn/account.h"

namespace kesh {

namespace {

namespace R = manual_regions;

constexpr int kColumnX = 64;
constexpr int kColumnW = kWindowW - 2 * kColumnX;  // 640, clear of the corner ornaments
constexpr int kHeadingY = 16;

// The goods in the order of their icons on the game menu, six to a row as there, each icon above its
// name as the game menu's pointer note gives it.
constexpr std::size_t kGoods = 18;
constexpr int kGoodsPerRow = 6;
constexpr int kGoodsIcon = 32;

int goods_row_height() {
    return kGoodsIcon + 2 + TTF_FontLineSkip(assets().font_small) + 4;
}

int goods_table_height() {
    return static_cast<int>(kGoods / kGoodsPerRow) * goods_row_height();
}

int draw_goods_table(int y) {
    const Assets& a = assets();
    const int cell = kColumnW / kGoodsPerRow;
    for (std::size_t i = 0; i < kGoods; ++i) {
        const int x = kColumnX + static_cast<int>(i % kGoodsPerRow) * cell;
        const int top = y + static_cast<int>(i / kGoodsPerRow) * goods_row_height();
        blit(a.res[i], x + (cell - kGoodsIcon) / 2, top);
        const char* name = good_name(Good{static_cast<int>(i)});
        draw_text(a.screen, x + cell / 2 - text_width(a.font_small, name) / 2, top + kGoodsIcon + 2,
                  a.font_small, name, kBlack);
    }
    return goods_table_height();
}

std::vector<manual_page> g_pages;
std::size_t g_page = 0;

// The row of the back item (and of the arrows beside it).
int back_row_y() {
    return 480 - TTF_FontLineSkip(assets().font_large);
}

int body_top() {
    return kHeadingY + TTF_FontLineSkip(assets().font_large) + 8;
}

// The body ends above the page number, which stands above the back item.
int body_bottom() {
    return back_row_y() - TTF_FontLineSkip(assets().font_small) - 8;
}

std::int32_t next_page() {
    if (g_page + 1 < g_pages.size()) ++g_page;
    return 0;
}

std::int32_t previous_page() {
    if (g_page > 0) --g_page;
    return 0;
}

// ">>" or "<<" in the large face on the back item's row, registered as `region`.
int draw_arrow(std::int32_t region, bool shown, bool at_right, const char* text) {
    if (!shown) return register_placeholder(region);
    const Assets& a = assets();
    const int w = text_width(a.font_large, text);
    const int x = at_right ? kWindowW - 96 - w : 96;
    return draw_item(region, x, back_row_y(), a.font_large, text);
}

}  // namespace

std::vector<manual_page> lay_out_manual(const std::function<int(const manual_entry&)>& height, int room,
                                        int gap) {
    const std::span<const manual_entry> entries = manual_entries();
    std::vector<manual_page> pages;
    std::size_t heading = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].heading) {
            heading = i;
            pages.push_back({heading, i + 1, i + 1});
            continue;
        }
        if (pages.empty()) pages.push_back({0, i, i});  // text before any heading: a page of its own
        int used = 0;
        for (std::size_t p = pages.back().first; p < pages.back().end; ++p)
            used += height(entries[p]) + gap;
        const int h = height(entries[i]);
        // A paragraph that does not fit goes on to a page of its own under the same heading; one taller
        // than the whole page stays where it is and is cut.
        if (used > 0 && used + h > room) pages.push_back({heading, i, i});
        pages.back().end = i + 1;
    }
    return pages;
}

int manual_body_room() {
    return body_bottom() - body_top();
}

int manual_paragraph_height(const manual_entry& entry) {
    const int text = draw_text_block(nullptr, 0, 0, kColumnW, assets().font_small, entry.text, kBlack);
    return text + (entry.goods ? TTF_FontLineSkip(assets().font_small) / 2 + goods_table_height() : 0);
}

const std::vector<manual_page>& manual_pages() {
    return g_pages;
}

std::size_t manual_page_shown() {
    return g_page;
}

void enter_manual_screen() {
    g_page = 0;
    const int gap = TTF_FontLineSkip(assets().font_small) / 2;
    g_pages = lay_out_manual(&manual_paragraph_height, manual_body_room(), gap);
}

void bind_manual_screen(handler_slots& slots) {
    slots[R::BACK] = &to_main_menu;
    slots[R::NEXT] = &next_page;
    slots[R::PREVIOUS] = &previous_page;
}

int draw_back_item(std::int32_t region) {
    const Assets& a = assets();
    const char* back = TR("Zpět do menu");
    const ItemPos p =
        menu_column_layout(0, 1, text_width(a.font_large, back), TTF_FontLineSkip(a.font_large));
    return draw_item(region, p.x, p.y, a.font_large, back);
}

int draw_manual_screen() {
    const Assets& a = assets();
    blit(a.menu, 0, 0);
    if (draw_back_item(R::BACK) < 0) return -1;
    const bool any = g_page < g_pages.size();
    if (draw_arrow(R::NEXT, any && g_page + 1 < g_pages.size(), true, ">>") < 0) return -1;
    if (draw_arrow(R::PREVIOUS, any && g_page > 0, false, "<<") < 0) return -1;
    if (any) {
        const std::span<const manual_entry> entries = manual_entries();
        const manual_page& page = g_pages[g_page];
        const char* heading = entries[page.heading].text;
        draw_text(a.screen, kWindowW / 2 - text_width(a.font_large, heading) / 2, kHeadingY, a.font_large,
                  heading, kIdleRed);
        SDL_Surface* screen = a.screen;
        // Nothing of a cut paragraph reaches the page number or the arrows.
        SDL_Rect area{0, 0, static_cast<Uint16>(kWindowW), static_cast<Uint16>(body_bottom())};
        SDL_SetClipRect(screen, &area);
        const int gap = TTF_FontLineSkip(a.font_small) / 2;
        int y = body_top();
        for (std::size_t p = page.first; p < page.end; ++p) {
            y += draw_text_block(screen, y, kColumnX, kColumnW, a.font_small, entries[p].text, kBlack) + gap;
            if (entries[p].goods) y += draw_goods_table(y) + gap;
        }
        SDL_SetClipRect(screen, nullptr);
        const std::string number =
            fill(TR("Strana %1$s z %2$s"), {std::to_string(g_page + 1), std::to_string(g_pages.size())});
        draw_text(screen, kWindowW / 2 - text_width(a.font_small, number) / 2,
                  back_row_y() - TTF_FontLineSkip(a.font_small) - 4, a.font_small, number, kBlack);
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
