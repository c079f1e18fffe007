#!/usr/bin/env bash
# The X connection goes away while the keys type into another program
# ($E2E_TARGET) with keycodes lent. The server drops the toolkit's
# connection: the program ends with an error and gives the map back through
# its own connection on the way out, so the map is exactly as before. The
# server dies: the program ends with an error, never a signal (the map dies
# with the server).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=${E2E_TARGET:?}
before=$(keymap)

start_target "$target"
start_typing "$program"
type_layer base
[ "$(keymap)" != "$before" ] || fail "no spare keycode was bound: the test proves nothing"
xkill -id "$(window_id "$KEYBOARD_TITLE")" >/dev/null
expect_clean_error_exit
expect_keymap "$before"

kill "$TARGET_PID"
start_target "$target"
start_typing "$program"
expected=""
type_layer base
kill "$E2E_XVFB_PID"
expect_clean_error_exit
pass
