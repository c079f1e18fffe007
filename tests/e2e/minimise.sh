#!/usr/bin/env bash
# Minimised by a window manager that ignores its hints, the keyboard window
# comes back by itself; the about button brings a minimised about window
# back, normal and in front.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

# Waits up to 5 s for the window to be mapped and not hidden, or not.
wait_shown() {
    local want=$1 id=$2 state
    for _ in $(seq 50); do
        state=no
        xwininfo -id "$id" 2>/dev/null | grep -q IsViewable &&
            ! xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && state=yes
        [ "$state" = "$want" ] && return 0
        sleep 0.1
    done
    return 1
}

start_program "$1"
keys=$(window_id "لوحة المفاتيح العربية")
xdotool windowminimize "$keys"
wait_shown yes "$keys" || fail "the keyboard window stays minimised"

keyboard_origin
click_at $ABOUT_AT   # the about button
about=$(window_id "عن البرنامج")
xdotool windowminimize "$about"
wait_shown no "$about" || fail "the window manager did not minimise the about window"
click_at $ABOUT_AT
wait_shown yes "$about" || fail "the about button left the about window minimised"
for _ in $(seq 50); do
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}')
    [ "$((top))" = "$about" ] && break
    sleep 0.1
done
[ "$((top))" = "$about" ] || fail "the about window is back but not in front"
pass
