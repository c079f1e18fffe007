#!/usr/bin/env bash
# Typing into other windows turned on and off from the right-click menu on
# the real program: plain, the keyboard takes the focus as always; on, it
# takes none, stays above and types into the focused program (also after a
# choice in its menu), while our own text window, once it has the focus,
# gets the keys with its own rules, and copy and clear act on it as always;
# the choice holds on the next start; off again, the keyboard is plain again.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1
settings="$XDG_CONFIG_HOME/arabic-keyboard/arabic-keyboard.conf"
load_keys
before=$(keymap)

keyboard_hints() { xprop -id "$(window_id "$KEYBOARD_TITLE")" WM_HINTS _NET_WM_STATE; }
takes_no_focus() { keyboard_hints | grep -q 'accepts input or input focus: False'; }
takes_focus() { ! takes_no_focus && ! keyboard_hints | grep -q _NET_WM_STATE_ABOVE; }
# Toggles the menu's first entry, typing into the focused window.
toggle_from_menu() {
    open_menu_at $MARGIN_AT
    xdotool key Down Return
}
# Clicks here go through XTest, each once the pointer is free again:
# openbox holds every click on a window until it has let it through, and a
# click of xdotool's moves the pointer at once, so on a busy machine the
# click before lands where the next one is meant to.
# Our text window's text, through the copy button.
expect_own_text() {
    click_points 10 $(at $COPY_AT)
    expect_clipboard_hex "$1"
}

start_target gtk
start_program "$program"
trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
keyboard_origin
takes_focus || fail "plain, the keyboard is not a plain window: $(keyboard_hints)"

toggle_from_menu
wait_for takes_no_focus || fail "on, the keyboard still takes the focus: $(keyboard_hints)"
grep -qx 'intoFocusedWindow=true' "$settings" || fail "the choice is not in $settings"
keyboard_origin
focus_target
click_points 10 $(key 31) $(key 43)
expect_received "${KEY_HEX[31]}${KEY_HEX[43]}"
expect_target_focused

# Our text window with the focus: its own rules, delete-back takes the alef
# of a lam-alef.
xdotool windowactivate --sync "$(window_id "$TEXT_TITLE")"
click_points 10 $(key 43) $(at $DELETE_AT) $(key 31)
expect_own_text "${KEY_HEX[32]}${KEY_HEX[31]}"
received_is "${KEY_HEX[31]}${KEY_HEX[43]}" || fail "the target got keys meant for our text window"
# Back to the target and a key at once, before the toolkit has taken note
# that our text window lost the focus: the key goes to the target.
xdotool windowactivate --sync "$TARGET_ID" mousemove $(key 31) click 1
expect_received "${KEY_HEX[31]}${KEY_HEX[43]}${KEY_HEX[31]}"
# Copy and clear act on our text window as always; the target keeps the focus.
expect_own_text "${KEY_HEX[32]}${KEY_HEX[31]}"
click_points 10 $(at $CLEAR_AT)
expect_own_text ""
expect_target_focused
received_is "${KEY_HEX[31]}${KEY_HEX[43]}${KEY_HEX[31]}" || fail "copy or clear typed into the target"

# Remembered: the next start is in the mode at once.
stop_program
expect_keymap "$before"
start_program "$program"
keyboard_origin
wait_for takes_no_focus || fail "the choice was not remembered: $(keyboard_hints)"
# A choice made in the menu at once after the focus went to the target,
# before the toolkit took note: the target keeps the focus and the keys.
focus_target
open_menu_at $MARGIN_AT
xdotool key Up Left Down Return # the last entry's submenu, its second entry
wait_for menu_gone || fail "the menu stayed open after a choice"
# The menu is gone from the screen a moment before its choice is carried out.
wait_for grep -q '^digits=' "$settings" || fail "no choice of digits was made"
click_points 10 $(key 2)
expect_received "${KEY_HEX[31]}${KEY_HEX[43]}${KEY_HEX[31]}${KEY_HEX[2]}"
expect_target_focused

# Off again: the keys write into our text box, the keyboard takes the focus.
toggle_from_menu
wait_for takes_focus || fail "off, the keyboard is not plain again: $(keyboard_hints)"
grep -qx 'intoFocusedWindow=false' "$settings" || fail "the choice is not in $settings"
keyboard_origin
activate_keyboard
click_points 10 $(key 31)
expect_own_text "${KEY_HEX[31]}"
received_is "${KEY_HEX[31]}${KEY_HEX[43]}${KEY_HEX[31]}${KEY_HEX[2]}" || fail "off, the target still got a key"
expect_keymap "$before"
stop_program
expect_keymap "$before"
pass
