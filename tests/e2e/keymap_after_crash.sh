#!/usr/bin/env bash
# The keyboard dies while keycodes are lent ($E2E_SIGNAL: KILL, SEGV or ABRT,
# no chance to give them back), then starts again: plain ($E2E_NEXT=plain,
# no option, no setting) or typing into the focused window (typing). The
# start puts the dead run's keycodes back, so the map is exactly as before
# the first run; started typing, it lends them afresh and types exactly.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=${E2E_TARGET:?} signal=${E2E_SIGNAL:?} next=${E2E_NEXT:?}
# No core file of the crash left behind.
ulimit -c 0
before=$(keymap)

start_target "$target"
start_typing "$program"
type_layer base

kill -s "$signal" "$PROGRAM_PID"
status=0
wait "$PROGRAM_PID" || status=$?
[ "$status" -gt 128 ] || fail "the program did not die of SIG$signal (status $status)"
left=$(keymap)
[ "$left" != "$before" ] || fail "the dead run left nothing lent: the test proves nothing"

case $next in
plain)
    start_program "$program"
    wait_for keymap_is "$before" || fail "the plain start left the map: $(diff <(echo "$before") <(keymap) | head)"
    grep -q "put back" "$E2E_TMP/program.log" || fail "the start did not say what it put back"
    stop_program
    ;;
typing)
    start_typing "$program"
    # Every keycode the dead run lent is spare again: the layer types
    # exactly, bound anew as it comes.
    type_layer base
    wm_close "$KEYBOARD_TITLE"
    wait "$PROGRAM_PID" || fail "the program exited with status $?"
    ;;
*) fail "no next start '$next' known here" ;;
esac
expect_keymap "$before"
pass
