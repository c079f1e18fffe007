#!/usr/bin/env bash
# The keyboard window's right-click menu on the real program: a right click on
# a key opens the menu and types nothing, a left click still types; a choice
# made in the menu takes effect at once, is written to the settings file and
# holds on the next start.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
program=$1
settings="$XDG_CONFIG_HOME/arabic-keyboard/arabic-keyboard.conf"

# The program's mapped windows other than the keyboard and the text window:
# the menu, once it is open.
popup_shown() {
    local id name
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true); do
        name=$(xdotool getwindowname "$id" 2>/dev/null || true)
        [ "$name" != "$KEYBOARD_TITLE" ] && [ "$name" != "$TEXT_TITLE" ] && return 0
    done
    return 1
}
wait_popup() {
    for _ in $(seq 100); do
        popup_shown && return 0
        sleep 0.1
    done
    fail "no menu opened on a right click"
}
keyboard_height() { client_geometry "$KEYBOARD_TITLE" | cut -d' ' -f4; }

start_program "$program"
keyboard_origin
activate_keyboard
plain_height=$(keyboard_height)

# A right click on key 31, then Escape: the menu comes and goes, nothing is typed.
xdotool mousemove $((KX + KEY_X[31])) $((KY + KEY_Y[31])) click 3
wait_popup
xdotool key Escape
for _ in $(seq 100); do popup_shown || break; sleep 0.1; done
popup_shown && fail "the menu stayed open after Escape"
click_at ${KEY_X[31]} ${KEY_Y[31]}
click_at $COPY_AT
expect_clipboard "${KEY_HEX[31]}"

# The second entry turns suggestions on: the keyboard gains its row of words.
xdotool mousemove $((KX + 2)) $((KY + 190)) click 3
wait_popup
xdotool key Down Down Return
for _ in $(seq 100); do [ "$(keyboard_height)" -gt "$plain_height" ] && break; sleep 0.1; done
[ "$(keyboard_height)" -gt "$plain_height" ] || fail "the keyboard did not gain the suggestion row"
grep -qx 'suggestions=true' "$settings" || fail "the choice is not in $settings"

# Remembered: the next start shows the row at once.
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
start_program "$program"
for _ in $(seq 100); do [ "$(keyboard_height)" -gt "$plain_height" ] && break; sleep 0.1; done
[ "$(keyboard_height)" -gt "$plain_height" ] || fail "the choice was not remembered"
pass
