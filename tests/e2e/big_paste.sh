#!/usr/bin/env bash
# A paste of one line of a million units: the box takes a moment to lay it
# out and cannot answer meanwhile, so the pointer over it shows the wait
# cursor until it answers again; then the whole line is there.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

start_program "$1"
keyboard_origin
read -r tx ty tw th < <(client_geometry "$TEXT_TITLE")
txt=$(window_id "$TEXT_TITLE")
python3 -c 'import sys; sys.stdout.write("كتب الولد " * 100000)' >"$E2E_TMP/line.txt"
xclip -selection clipboard -i "$E2E_TMP/line.txt"

xdotool mousemove $((tx + tw / 2)) $((ty + th / 2))
"$(dirname "$0")/cursor_watch.py" >"$E2E_TMP/cursors" &
watch=$!
trap 'kill $watch $PROGRAM_PID 2>/dev/null || true' EXIT
# The cursor the box shows, once it has taken the pointer's move in.
last_cursor() { tail -n1 "$E2E_TMP/cursors"; }
settled() {
    local now
    now=$(last_cursor)
    [ -n "$now" ] || return 1
    sleep 0.2
    [ "$now" = "$(last_cursor)" ]
}
wait_for settled || fail "the cursor never settled over the text box"
box_cursor=$(last_cursor)
before=$(wc -l <"$E2E_TMP/cursors")

xdotool windowactivate --sync "$txt" key ctrl+v
# Another cursor came after the box's, and the box's came back.
came_and_went() {
    [ "$(tail -n +$((before + 1)) "$E2E_TMP/cursors" | grep -cvx "$box_cursor")" -gt 0 ] &&
        [ "$(last_cursor)" = "$box_cursor" ]
}
wait_for came_and_went ||
    fail "the cursor over the busy box was never another: $(tail -n +"$before" "$E2E_TMP/cursors" | xargs)"
kill "$watch"

# The line is there whole: one key after it, and the copy holds both.
# Through XTest, the copy's click once the pointer is free again: the window
# manager holds a click on a window until it lets it through, and on a busy
# machine the key's click was let through where the copy's had moved it.
read -r copy_x copy_y <<<"$COPY_AT"
"$(dirname "$0")/xtest_click.py" 10 $((KX + KEY_X[31])) $((KY + KEY_Y[31])) \
    $((KX + copy_x)) $((KY + copy_y))
expected=$(($(wc -c <"$E2E_TMP/line.txt") + ${#KEY_HEX[31]} / 2))
copied() { [ "$(xclip -o -selection clipboard | wc -c)" -eq "$expected" ]; }
wait_for copied || fail "the clipboard holds $(xclip -o -selection clipboard | wc -c) bytes, not $expected"
pass
