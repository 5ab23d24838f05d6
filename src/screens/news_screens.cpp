// SPDX-License-Identifier: GPL-3.0-or-later
// The news of a turn: the home report's messages, then the action news page by page. Action pages are
// laid out when first shown and remembered, so paging back and forth shows the same pages. The news file
// is read once on entering the action news; each sentence is expanded the first time it is shown.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/language.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "storage/reports.h"
#include "turn/account.h"

namespace kesh {

namespace {

NewsPaging g_paging;

static_assert(kNewsRecordFields == kNewsFields, "a clause can use every field a record holds");

// The records of the news file as read on entering, with their sentences once expanded.
struct TurnNews {
    std::vector<news_fields> records;
    std::vector<std::optional<std::optional<std::string>>> sentences;  // outer: expanded yet

    void read() {
        records = turn_news_records();
        sentences.assign(records.size(), std::nullopt);
    }
    // The sentence of record r (from 0); nullptr past the last record and for a record whose clause
    // fails, either of which ends the news.
    const std::string* sentence(std::int32_t r) {
        if (r < 0 || static_cast<std::size_t>(r) >= records.size()) return nullptr;
        auto& s = sentences[static_cast<std::size_t>(r)];
        if (!s) s = expand_clause(records[static_cast<std::size_t>(r)]);
        return *s ? &**s : nullptr;
    }
};
TurnNews g_news;

constexpr int kMargin = 32;
constexpr int kColumn = kWindowW - 2 * kMargin;  // 704
constexpr int kAreaBottom = kWindowH - kMargin;  // 480

// The home report's messages by flag position.
constexpr auto kHomeMessages = std::to_array<Text>({
    TX("Nejsou peníze na žold. Vojáci z Tvé armády odcházejí."),
    TX("Ve Tvé zemi umírají vznešení Draci!!!!"),
    TX("Ve Tvé armádě umírají vojáci hlady!!"),
    TX("Tvé získávání potravy probudilo Démony země, kteří zničili všechno Tvé jídlo a zabili některé z "
       "lidí, "
       "kteří ničili jejich lesy."),
    TX("Tví Draci rostou!!!!!!!!"),
});
static_assert(kHomeMessages.size() == 5);
// The order in which they are shown: the dragons' and soldiers' deaths come first.
constexpr auto kHomeOrder = std::to_array<std::size_t>({1, 2, 0, 4, 3});
static_assert(kHomeOrder.size() == kHomeMessages.size());

TTF_Font* news_font(std::int32_t choice) {
    return choice == 1 ? assets().font_book : assets().font_small;
}

// ">>>>", ">>" or "<<" in the huge font at the bottom, registered as `region` with the font's line skip.
int draw_navigation(std::int32_t region, int x_right_or_left, bool at_right, const char* text) {
    const Assets& a = assets();
    const int L64 = line_skip(a.font_huge);
    const int w = text_width(a.font_huge, text);
    const int x = at_right ? kWindowW - w : x_right_or_left;
    const SDL_Color colour = region_hovered(region) ? kHoverRed : kIdleRed;
    draw_text_block(a.screen, kWindowH - L64, x, w, a.font_huge, text, colour);
    return register_region(region, x, kWindowH - L64, L64, w);
}

// A record's sentence in the text area; one too tall for the area is cut at its bottom.
int draw_record(int used, TTF_Font* font, const std::string& text) {
    SDL_Surface* screen = assets().screen;
    SDL_Rect area{0, 0, static_cast<Uint16>(kWindowW), static_cast<Uint16>(kAreaBottom)};
    SDL_SetClipRect(screen, &area);
    const int h = draw_text_block(screen, kMargin + used, kMargin, kColumn, font, text.c_str(), kHoverRed);
    SDL_SetClipRect(screen, nullptr);
    return h;
}

// The account's colours: gains green, losses red, the rest black; each line also carries its mark.
constexpr SDL_Color kGainGreen{0, 110, 0, 255};

SDL_Color tone_colour(AccountTone tone) {
    return tone == AccountTone::GOOD ? kGainGreen : tone == AccountTone::BAD ? kHoverRed : kBlack;
}

// The mark before an account line, which reads without colour: a triangle pointing up for a gain, down
// for a loss, a small square for the rest. Ten pixels wide, centred on the first line of the text.
void draw_tone_mark(int x, int y, int line_height, AccountTone tone) {
    const SDL_Color c = tone_colour(tone);
    const int top = y + line_height / 2 - 5;
    if (tone == AccountTone::PLAIN) {
        fill_box(x + 3, top + 3, 5, 5, c);
        return;
    }
    for (int row = 0; row < 9; ++row) {
        const int half = (tone == AccountTone::GOOD ? row : 8 - row) / 2 + 1;
        fill_box(x + 5 - half, top + row, 2 * half, 1, c);
    }
}

constexpr int kMarkWidth = 18;

// The account's lines from y on, each with its mark; returns where the next text may start.
int draw_account(int y, TTF_Font* font) {
    const TurnLedger* ledger = last_turn_ledger();
    if (!ledger) return y;
    const std::vector<AccountLine> lines = turn_account(*ledger);
    if (lines.empty()) return y;
    SDL_Surface* screen = assets().screen;
    SDL_Rect area{0, 0, static_cast<Uint16>(kWindowW), static_cast<Uint16>(kAreaBottom)};
    SDL_SetClipRect(screen, &area);
    const int skip = line_skip(font);
    for (const AccountLine& line : lines) {
        draw_tone_mark(kMargin, y, skip, line.tone);
        y += draw_text_block(screen, y, kMargin + kMarkWidth, kColumn - kMarkWidth, font, line.text.c_str(),
                             tone_colour(line.tone)) +
             skip / 4;
    }
    SDL_SetClipRect(screen, nullptr);
    return y + skip;
}

std::int32_t leave_home_news() {
    if (session().show_action_news) {
        enter_screen(ACTION_NEWS);
        return 0;
    }
    return leave_news();
}

std::int32_t next_news_page() {
    if (g_paging.page == g_paging.last_page) {
        leave_news();
        input().hover_region = -1;
    } else if (g_paging.page >= 0 && static_cast<std::size_t>(g_paging.page) < g_paging.pages.size()) {
        // Only a page that has been laid out leads on, so the pages stay in step with their ranges.
        ++g_paging.page;
    }
    return 0;
}

std::int32_t previous_news_page() {
    if (g_paging.page >= 1) --g_paging.page;
    return 0;
}

}  // namespace

void news_lead_to_end_of_game(bool ended) {
    session().game_ended_this_turn = ended;
}

std::int32_t leave_news() {
    const bool ended = session().game_ended_this_turn;
    session().game_ended_this_turn = false;
    enter_screen(ended ? END_OF_GAME : GAME_MENU);
    return 0;
}

const NewsPaging& action_news_paging() {
    return g_paging;
}

void lay_out_news_page(NewsPaging& p, int gap, const news_sentence& sentence,
                       const news_text_height& height) {
    const std::int32_t first = p.page <= 0 || p.pages.empty() ? 0 : p.pages.back().end;
    std::int32_t r = first;
    int used = 0;
    const std::string* text = sentence(r);
    for (;;) {
        const int h = text ? height(*text) : 0;
        if (kMargin + used + h >= kAreaBottom) {
            // A sentence taller than the whole area would never fit on any page and the news would
            // never end: it gets a page of its own and is cut at the bottom.
            if (r == first && text) ++r;
            break;
        }
        if (!text) {
            p.last_page = p.page;
            break;
        }
        used += h + gap;
        ++r;
        text = sentence(r);
    }
    p.pages.push_back(_newsrange{first, r});
}

void bind_home_news(handler_slots& slots) {
    slots[home_news_regions::NEXT] = &leave_home_news;
}

void enter_action_news() {
    g_paging = NewsPaging{};
    g_news.read();
}

void bind_action_news(handler_slots& slots) {
    slots[action_news_regions::NEXT] = &next_news_page;
    slots[action_news_regions::PREVIOUS] = &previous_news_page;
}

int draw_home_news() {
    const Assets& a = assets();
    TTF_Font* font = news_font(session().home_news_font);
    blit(a.news, 0, 0);
    // The turn's account first, then the home report's messages below it.
    const int top = draw_account(kMargin, font);
    // An unreadable report (missing, empty, too short) shows no message at all: saying that nothing
    // happened would be a guess.
    if (const std::optional<std::string> home = turn_home()) {
        SDL_Rect area{0, 0, static_cast<Uint16>(kWindowW), static_cast<Uint16>(kAreaBottom)};
        SDL_SetClipRect(a.screen, &area);
        // "Nothing of note" only where no account tells what did happen.
        if (*home == "00000" && top == kMargin)
            draw_text_block(a.screen, top, kMargin, kColumn, font,
                            TR("Ve Tvé zemi se nic zásadního nestalo."), kHoverRed);
        // Alone, the messages stand 64 pixels apart; under an account they follow each other closely, so
        // that all of them fit below it.
        const bool close = top != kMargin;
        int y = top;
        for (std::size_t pos : kHomeOrder) {
            if (pos < home->size() && (*home)[pos] == '1') {
                const int h =
                    draw_text_block(a.screen, y, kMargin, kColumn, font, tr(kHomeMessages[pos]), kHoverRed);
                y += close ? h + line_skip(font) / 2 : 64;
            }
        }
        SDL_SetClipRect(a.screen, nullptr);
    }
    if (draw_navigation(home_news_regions::NEXT, 0, true, ">>>>") < 0) return -1;
    const std::string caption = fill(TR("%s. tah"), {number_text(sat_sub(realm().turn, 1))});
    const int L64 = line_skip(a.font_huge);
    draw_centred(kWindowW / 2, kWindowH - L64, a.font_huge, caption, kIdleRed);
    flip_screen();
    return 0;
}

int draw_action_news() {
    const Assets& a = assets();
    TTF_Font* font = news_font(session().action_news_font);
    const int skip = line_skip(font);
    blit(a.news, 0, 0);
    if (!g_news.sentence(0))
        draw_text_block(a.screen, kMargin, kMargin, kColumn, font, TR("Nikdo žádným způsobem neútočil."),
                        kHoverRed);

    NewsPaging& p = g_paging;
    if (p.page >= 0 && static_cast<std::size_t>(p.page) == p.pages.size())
        lay_out_news_page(
            p, skip, [](std::int32_t r) { return g_news.sentence(r); },
            [font](const std::string& text) {
                return draw_text_block(nullptr, 0, 0, kColumn, font, text.c_str(), kHoverRed);
            });
    if (p.page >= 0 && static_cast<std::size_t>(p.page) < p.pages.size()) {
        const _newsrange range = p.pages[static_cast<std::size_t>(p.page)];
        int used = 0;
        for (std::int32_t r = range.first; r < range.end; ++r) {
            const std::string* record = g_news.sentence(r);
            if (!record) return -1;  // a laid-out page names only records that were there
            used += draw_record(used, font, *record) + skip;
        }
    }

    const bool last = p.last_page == p.page;
    if (draw_navigation(action_news_regions::NEXT, 0, true, last ? ">>>>" : ">>") < 0) return -1;
    if (p.page > 0 && draw_navigation(action_news_regions::PREVIOUS, 0, false, "<<") < 0) return -1;
    flip_screen();
    return 0;
}

}  // namespace kesh
