#!/usr/bin/env bash
# No keycode is spare (every one types something) and the layout lacks the
# Arabic letters: a click on a letter types nothing into the other program
# ($E2E_TARGET), and the keyboard says which letters it could not type; the
# characters the layout has arrive, and the map is left as it was.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=${E2E_TARGET:?}
fill=()
for k in $(keymap | awk '$1 == "keycode" && NF == 3 {print $2}'); do fill+=(-e "keycode $k = F20"); done
[ "${#fill[@]}" -gt 0 ] || fail "no spare keycode to fill: the test proves nothing"
xmodmap "${fill[@]}"
before=$(keymap)

start_target "$target"
start_typing "$program"

# beh, the digit 1, Space, beh again, then in another click fatha (a mark).
click_points 10 $(key 31) $(key 3) $(at $SPACE_AT) $(key 31)
expect_received "$(hex_of '1 ')"
notice="تعذّرت كتابة هذه الحروف في النافذة النشطة: ب"
said() { grep -qF -- "$1" "$E2E_TMP/program.log"; }
wait_for said "$notice" || fail "the keyboard did not say what it could not type: $(cat "$E2E_TMP/program.log")"
[ "$(grep -cF -- "$notice" "$E2E_TMP/program.log")" -le 2 ] || fail "one notice per click at most"
click_points 10 $(at $SHIFT_AT) $(key 80) $(at $SHIFT_AT)
wait_for said "النشطة: ◌َ" || fail "the mark was not named: $(cat "$E2E_TMP/program.log")"
expect_received "$(hex_of '1 ')"

wm_close "$KEYBOARD_TITLE"
wait "$PROGRAM_PID" || fail "the program exited with status $?"
expect_keymap "$before"
pass
