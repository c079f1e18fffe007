#!/usr/bin/env bash
# The keyboard window's first focus is the base panel: after a click on its
# bare margin, Space types nothing and Enter deletes back.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

start_program "$1"
keys=$(window_id "لوحة المفاتيح العربية")
txt=$(window_id "النص يظهر هنا")
xdotool windowactivate --sync "$txt" type abc

read -r kx ky _ kh < <(client_geometry "لوحة المفاتيح العربية")
xdotool mousemove $((kx + 2)) $((ky + kh - 2)) click 1   # the bottom-left margin
for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$keys" ] && break
    sleep 0.1
done
[ "$(xdotool getactivewindow)" = "$keys" ] || fail "a click on the margin did not activate the keyboard"
xdotool key space Return
read -r cx cy <<<"$COPY_AT"
xdotool mousemove $((kx + cx)) $((ky + cy)) click 1   # copy

expect_clipboard_hex 6162
pass
