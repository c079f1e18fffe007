#!/usr/bin/env bash
# Typing into another program's window (X11): the target receives exactly the
# code points of the clicked keys, keeps the focus, loses nothing of 120
# chained clicks 10 ms apart, and the X keyboard map is as it was after exit.
#   type_into_window.sh PROGRAM qt EDITOR | gtk | xterm
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=$2
load_keys
before=$(keymap)

start_target "$target" "${3:-}"
start_program "$program" --type-into-focused-window
trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
keyboard_origin
# Our text window takes the focus at start, as it always does.
focus_target

expect_keyboard_above

# beh, lam-alef, [Shift] fatha, Arabic question mark, ampersand [Shift], Space,
# the digit 1 and delete-back, Enter, beh, Tab: clicks 10 ms apart.
click_points 10 $(key 31) $(key 43) $(at $SHIFT_AT) $(key 80) $(key 1) $(key 87) $(at $SHIFT_AT) \
    $(at $SPACE_AT) $(key 3) $(at $BACK_AT) $(at $ENTER_AT) $(key 31) $(at $TAB_AT)
if [ "$target" = xterm ]; then
    # The terminal passes on every byte: DEL for BackSpace, CR for Return.
    expected=$(hex_of $'\u0628\u0644\u0627\u064e\u061f& 1')7f0d$(hex_of $'\u0628      ')
else
    expected=$(hex_of $'\u0628\u0644\u0627\u064e\u061f& \n\u0628      ')
fi
expect_received "$expected"
expect_target_focused
[ "$(keymap)" != "$before" ] || fail "no spare keycode was bound: the test proves nothing"

# 120 chained clicks on random base-layer keys, 10 ms apart.
RANDOM=${STRESS_SEED:-$$}
clicks=()
for _ in $(seq 120); do
    k=$((RANDOM % 47 + 2))
    clicks+=($(key $k))
    expected+=${KEY_HEX[k]}
done
click_points 10 "${clicks[@]}"
expect_received "$expected"
expect_target_focused
expect_keyboard_above; sleep ${DIAG_SLEEP:-0}

wm_close "$KEYBOARD_TITLE"
wait "$PROGRAM_PID" || fail "the program exited with status $?"
[ "$(keymap)" = "$before" ] || fail "the X keyboard map differs after exit: $(diff <(echo "$before") <(keymap))"
pass
