// SPDX-License-Identifier: GPL-3.0-or-later
// The two name screens: the player's name (14), then the realm's (15). Keyboard only; the typed text is
// red and the suggested rest of a known name black behind it.
#include "common/language.h"
#include "realm/realm.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "storage/names.h"

namespace kesh {

namespace {

bool on_player_screen() {
    return input().current_screen == PLAYER_NAME_ENTRY;
}

// A reference into the realm, so what the key handler sets is what the next drawing shows. Any
// screen other than the player's falls through to the realm's name.
Name& edited_name() {
    return on_player_screen() ? realm().player_name : realm().realm_name;
}

std::string current_suggestion() {
    return on_player_screen() ? suggest_player_name() : suggest_realm_name();
}

// ASCII only: accented letters are refused even though the prompts use them. Control characters
// such as Backspace (8) and Enter (13) fail here too, so their keys add nothing to the name.
bool allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Works on a copy and stores it once at the end. Characters past kNameMax are dropped silently, so
// a long suggestion is taken only as far as it fits. Nothing is filtered here; typed characters
// pass allowed() beforehand.
void append_to_name(std::string_view more) {
    std::string s = edited_name().get();
    for (char c : more) {
        if (s.size() >= kNameMax) break;
        s.push_back(c);
    }
    edited_name().set(s);
}

}  // namespace

void enter_name_screen() {
    // SDL 1.2 leaves keysym.unicode at 0 until this is switched on, and name_editor_key() would
    // then add no letters.
    SDL_EnableUNICODE(1);
}

int draw_name_screen() {
    const Assets& a = assets();
    const int W = kWindowW, H = kWindowH;
    blit(a.menu, 0, 0);

    const char* prompt = on_player_screen() ? TR("Napiš své jméno a stiskni Enter:")
                                            : TR("Napiš jméno své země a stiskni Enter:");
    const int wp = text_width(a.font_large, prompt);
    const int hp = text_height(a.font_large, prompt);
    // The block takes its top before its left, the reverse of draw_text(). With a prompt 40 high
    // the top is 60 above the middle.
    draw_text_block(a.screen, H / 2 - (3 * hp) / 2, W / 2 - wp / 2, W, a.font_large, prompt, kIdleRed);

    const std::string& name = edited_name().get();
    const std::string rest = current_suggestion();
    const int wn = text_width(a.font_large, name);
    int hn = text_height(a.font_large, name);
    if (hn == 0 && a.font_large) hn = TTF_FontHeight(a.font_large);  // an empty name still has a line
    const int ws = text_width(a.font_large, rest);
    // Name and suggestion are centred as one line, the suggestion starting where the name ends.
    const int x = W / 2 - (wn + ws) / 2;
    const int y = H / 2 - hn / 2;
    draw_text(a.screen, x, y, a.font_large, name, kHoverRed);
    draw_text(a.screen, x + wn, y, a.font_large, rest, kBlack);

    const char* help =
        rest.empty()
            ? TR("(Backspace maže poslední znak, Delete celé jméno.)")
            : TR("(Tvé jméno je červená část textu. Černý text je pouze nápověda a zčervená po stisku Esc.)");
    const int wh = text_width(a.font_small, help);
    const int hh = text_height(a.font_small, help);
    draw_text(a.screen, W / 2 - wh / 2, H / 2 + hn / 2 + hh / 2, a.font_small, help, kIdleRed);

    flip_screen();
    return 0;
}

void name_editor_key(const SDL_KeyboardEvent& key) {
    const Uint16 unicode = key.keysym.unicode;
    // The range is tested before the cast: U+0141 cut to eight bits would be 0x41 and pass as 'A'.
    if (unicode < 128 && allowed(static_cast<char>(unicode))) {
        const char c = static_cast<char>(unicode);
        append_to_name(std::string_view(&c, 1));
    }
    const SDLKey sym = key.keysym.sym;
    if (sym == SDLK_BACKSPACE) {
        std::string s = edited_name().get();
        if (!s.empty()) s.pop_back();
        edited_name().set(s);
    }
    // Enter does nothing while the name is empty. The names are recorded only here, on leaving the
    // second screen.
    if (sym == SDLK_RETURN && input().current_screen == REALM_NAME_ENTRY &&
        !realm().realm_name.get().empty()) {
        record_names();
        enter_screen(MAIN_MENU);
        return;
    }
    if (sym == SDLK_RETURN && input().current_screen == PLAYER_NAME_ENTRY &&
        !realm().player_name.get().empty()) {
        enter_screen(REALM_NAME_ENTRY);
        return;
    }
    if (sym == SDLK_DELETE) edited_name().set("");
    if (sym == SDLK_ESCAPE) append_to_name(current_suggestion());
}

}  // namespace kesh
