#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A war through the real window: a realm past the peace, loaded through "Načíst hru", spies on the
# enemy's army and stores, murders and steals, casts every spell, gathers every knight and horseman into
# an attack, fights at sea and sails for Jania and Luk'lur; the turn resolves every order, the action
# news tell each, and Luk'lur is the realm's.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

: "${KESH_E2E_SETUP:?KESH_E2E_SETUP must name the helper that prepares games}"
(cd "$WORK" && "$KESH_E2E_SETUP" save Hrac Kraj) || fail "cannot prepare the game"
# Where the actions screen's buttons stand for that game, as the game draws them.
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(cd "$WORK" && SDL_AUDIODRIVER=dummy "$KESH_E2E_SETUP" places Hrac Kraj)
[ -n "${at[GATHERED_ATTACK]:-}" ] && [ -n "${at[BLANK]:-}" ] || fail "no places of the actions screen"
press() { click ${at[$1]}; }

start_xvfb
start_to_main_menu Hrac Kraj
save=$WORK/games/Hrac.Kraj.save
click $MENU_LOAD
click $GAME_ACTIONS
press PLUS     # the amount doubles, and halves again
press MINUS
press AMOUNT   # typed: two thieves a spying
keys 2
press BLANK    # a press anywhere ends the typing
press SPY_ARMY
press SPY_STOCKS
press KILL
press STEAL_ALL  # the other sixteen
# Every spell (what they cost is left to the screen tests: the enemy's thieves may steal the rest of
# the magic before the turn is saved).
press SPELL_FOG
press SPELL_BANNER
press SPELL_WIND
press SPELL_CANDLES
press ADD_KNIGHTS
press ADD_ALL_KNIGHTS
press ADD_CAVALRY
press ADD_ALL_CAVALRY
press GATHERED_ATTACK
press SEA_BATTLE
press CONQUER_JANIA
press CONQUER_LUKLUR_ALL
press BACK
wait_idle
shot "$E2E_TMP/before.png"
end_turn
wait_slot "$save" 76 71

news=$WORK/gamedata/Hrac.Kraj.news
# The player's records, side 0, in the order of the queues: thieves, army, fleet.
mine=$(awk 'at == 1 { key = $0 } at == 2 && $0 == "0" { print key } { at = $0 == "ACTION" ? 1 : at ? at + 1 : 0 }' "$news" | tr '\n' ' ')
[ "$mine" = "spy_arm spy_res thi_arm thi_res arm shi_dam shi_jan shi_luk " ] ||
    fail "the player's deeds in the news: $mine"
# One record for each of the four thieves' orders (2, 1, 1 and the other 16 thieves).
sent=$(awk 'at == 1 { key = $0 } at == 2 && $0 == "0" && key ~ /^(spy|thi)_/ { n++ } { at = $0 == "ACTION" ? 1 : at ? at + 1 : 0 } END { print n + 0 }' "$news")
[ "$sent" = 4 ] || fail "$sent thieves' records of the player"
# kesh-check takes the turn's reports as good, every record's sentence made with the game's clauses.
checked=$("$KESH_BUILD/kesh_check" "$news" "${news%.news}.home") || fail "kesh-check refused the reports: $checked"
grep -qE '\.news: good, [0-9]+ records$' <<<"$checked" || fail "kesh-check on the news: $checked"
grep -qE '\.home: good, ' <<<"$checked" || fail "kesh-check on the home report: $checked"
# A hundred ships against Luk'lur's garrison of 16: the island is taken for certain, unless the enemy's
# fleet, which the game's own roll sends there now and then, took it after the player in the same turn.
enemy_tried_luklur=$(awk 'at == 1 { key = $0 } at == 2 && $0 == "1" && key == "shi_luk" { n++ } { at = $0 == "ACTION" ? 1 : at ? at + 1 : 0 } END { print n + 0 }' "$news")
held=$(save_slot "$save" 75)
[ "$held" = 0 ] || { [ "$held" = 2 ] && [ "$enemy_tried_luklur" -gt 0 ]; } || fail "Luk'lur is held by $held"
[ "$(save_slot "$save" 79)" = 0 ] || fail "the peace is back"

# The home news, then the action news with a sentence for each deed, then the game menu.
wait_changed "$E2E_TMP/before.png" "$E2E_TMP/home.png"
click $HOME_NEWS_NEXT
wait_new_picture "$E2E_TMP/home.png" "$E2E_TMP/action.png"
# Rows of red sentence text on the page: two lines of some ten pixel rows for each of the player's five
# deeds at the least.
bands=$(convert "$E2E_TMP/action.png" -crop 700x440+30+20 -fx 'r > 0.5 && g < 0.3 && b < 0.3 ? 1 : 0' \
    -scale 1x440! -format '%[fx:0]' txt:- 2>/dev/null | awk -F'[(,)]' 'NR > 1 && $3 + 0 > 0 { n++ } END { print n + 0 }')
[ "$bands" -ge 50 ] || fail "the action news page holds $bands rows of text"
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
echo ok
