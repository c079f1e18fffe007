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

keyboard_height() { client_geometry "$KEYBOARD_TITLE" | cut -d' ' -f4; }
# The keyboard has grown its row of suggestions.
keyboard_taller() { [ "$(keyboard_height)" -gt "$plain_height" ]; }

start_program "$program"
keyboard_origin
activate_keyboard
plain_height=$(keyboard_height)

# A right click on key 31, then Escape: the menu comes and goes, nothing is typed.
open_menu_at ${KEY_X[31]} ${KEY_Y[31]}
xdotool key Escape
wait_for menu_gone || fail "the menu stayed open after Escape"
click_at ${KEY_X[31]} ${KEY_Y[31]}
click_at $COPY_AT
expect_clipboard_hex "${KEY_HEX[31]}"

# The second entry turns suggestions on: the keyboard gains its row of words.
open_menu_at $MARGIN_AT
xdotool key Down Down Return
wait_for keyboard_taller || fail "the keyboard did not gain the suggestion row"
grep -qx 'suggestions=true' "$settings" || fail "the choice is not in $settings"

# Remembered: the next start shows the row at once.
stop_program
start_program "$program"
wait_for keyboard_taller || fail "the choice was not remembered"
pass
