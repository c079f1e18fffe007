#!/usr/bin/env bash
# The X connection goes away under the running program, first by the server
# dropping the client, then by the server dying: the program ends with an
# error message and an exit status, never with a signal or a core dump.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

expect_clean_error_exit() {
    local rc=0
    for _ in $(seq 100); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program still runs without its X server"
    wait "$PROGRAM_PID" || rc=$?
    log=$(cat "$E2E_TMP/program.log")
    echo "exit status $rc; said: $log"
    [ "$rc" -ne 0 ] || fail "the program exited as if nothing happened"
    [ "$rc" -lt 128 ] || fail "the program died of signal $((rc - 128))"
    [ -n "$log" ] || fail "the program gave no error message"
    if grep -qiE 'sanitizer|core dumped|segmentation|abort' <<<"$log"; then
        fail "the program crashed"
    fi
}

# The server drops the connection of the client that owns the keyboard.
start_program "$1"
keyboard_origin
click_at "${KEY_X[31]}" "${KEY_Y[31]}"
xkill -id "$(window_id "$KEYBOARD_TITLE")" >/dev/null
expect_clean_error_exit

# The server itself dies.
start_program "$1"
keyboard_origin
click_at "${KEY_X[31]}" "${KEY_Y[31]}"
kill "$E2E_XVFB_PID"
expect_clean_error_exit
pass
