#!/usr/bin/env bash
# The real program on a real X server: both windows are mapped at their
# design client positions, only the text window has a taskbar entry, and the
# text window has the focus.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_program "$1"
keys=$(window_id "لوحة المفاتيح العربية")
txt=$(window_id "النص يظهر هنا")
expect_client_geometry "لوحة المفاتيح العربية" 190 287 447 193
expect_client_geometry "النص يظهر هنا" 329 44 312 213

xprop -id "$keys" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the keyboard window asks for a taskbar entry"
if xprop -id "$txt" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the text window hides from the taskbar"
fi

for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$txt" ] && break
    sleep 0.1
done
[ "$(xdotool getactivewindow)" = "$txt" ] || fail "the text window is not active after start-up"
pass
