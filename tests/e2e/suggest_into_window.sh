#!/usr/bin/env bash
# Suggestions while typing into another program (the Qt editor target): the
# strip follows what the keys typed there, delete-back included; choosing a
# word types the rest of it and a space there, the target keeps the focus,
# and the word is not learned, while a word written in our own text window
# in the same run is.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1
learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"

start_program "$program" --type-into-focused-window --suggestions
trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
read -r KX KY w h < <(client_geometry "$KEYBOARD_TITLE")
# Our text window has the focus at the start: once a word chosen there is
# written, the word lists are read (and that word is learned).
wait_for_suggestions $((w - 50)) $((h - 15))

start_target qt
# khah, lam-alef, beh, delete-back: "خلا", whose most common word is "خلال".
click_points 10 $(key 24) $(key 43) $(key 31) $(at $DELETE_AT)
expect_received "$(hex_of 'خلا')"
click_points 10 $(at $((w - 50)) $((h - 15)))
expect_received "$(hex_of 'خلال ')"
expect_target_focused

wm_close "$KEYBOARD_TITLE"
status=0
wait "$PROGRAM_PID" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
[ -s "$learned" ] || fail "nothing was learned from our own text window"
if grep -q 'خلال' "$learned"; then
    fail "a word typed into another program was learned: $(cat "$learned")"
fi
pass
