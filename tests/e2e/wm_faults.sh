#!/usr/bin/env bash
# The window manager closes the program's windows in every order, again and
# again: nothing crashes, every text the keys type after a close is exact,
# and the process ends only with its last window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

# Clicks these base-layer keys and checks through copy that the text window
# holds exactly `before` followed by their text.
type_and_check() {
    local before=$1 key hex=""; shift
    for key in "$@"; do
        click_at "${KEY_X[key]}" "${KEY_Y[key]}"
        hex+=${KEY_HEX[key]}
    done
    click_at $COPY_AT
    expect_clipboard_hex "$before$hex"
    TYPED="$before$hex"
}

# The pointer on the keyboard window's own surface, off every control. The
# text window comes back active, and a window manager may keep the next click
# on the keyboard for itself: the keyboard is made active again first.
show_text_window() {
    local mx my
    read -r mx my <<<"$MARGIN_AT"
    xdotool mousemove $((KX + mx)) $((KY + my)) mousemove $((KX + mx + 1)) $((KY + my))
    window_id "$TEXT_TITLE" >/dev/null
    activate_keyboard
}

expect_exit() {
    for _ in $(seq 100); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program still runs after its last window closed"
    local rc=0
    wait "$PROGRAM_PID" || rc=$?
    [ "$rc" -eq 0 ] || fail "the program exited with status $rc: $(cat "$E2E_TMP/program.log")"
}

start_program "$1"
keyboard_origin
for round in $(seq 10); do
    show_text_window
    # Text window first: the next key writes into a new, hidden window.
    type_and_check "" 31 32
    wm_close "$TEXT_TITLE"
    type_and_check "" 33
    show_text_window
    type_and_check "$TYPED" 34
    # The about window, opened and closed, with the text left alone.
    click_at $ABOUT_AT
    window_id "$ABOUT_TITLE" >/dev/null
    wm_close "$ABOUT_TITLE"
    click_at $ABOUT_AT
    window_id "$ABOUT_TITLE" >/dev/null
    [ $((round % 2)) -eq 0 ] && wm_close "$TEXT_TITLE"
    wm_close "$ABOUT_TITLE"
    type_and_check "$([ $((round % 2)) -eq 0 ] || echo "$TYPED")" 35
    click_at $CLEAR_AT
done

# The keyboard closed while the about window is open: the text window goes
# with it, the process lives until the about window closes too.
click_at $ABOUT_AT
window_id "$ABOUT_TITLE" >/dev/null
wm_close "$KEYBOARD_TITLE"
wait_gone "$TEXT_TITLE"
kill -0 "$PROGRAM_PID" || fail "the program ended with the about window open"
wm_close "$ABOUT_TITLE"
expect_exit

# The keyboard closed while the text window is closed: nothing reappears.
start_program "$1"
keyboard_origin
wm_close "$TEXT_TITLE"
wm_close "$KEYBOARD_TITLE"
expect_exit
pass
