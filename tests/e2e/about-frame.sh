#!/usr/bin/env bash
# The about window is a tool window: the window type the small title bar goes
# with, a close box only, no taskbar entry, and no icon of its own (openbox
# gives every window without one the same default, so it is compared with a
# window that sets none).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

start_program "$1"
keyboard_origin
click_at $ABOUT_AT   # the about button
about=$(window_id "عن البرنامج")

xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' ||
    fail "the about window is $(xprop -id "$about" _NET_WM_WINDOW_TYPE)"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the about window asks for a taskbar entry"
# A close box only: the Motif hints (which openbox ignores, others honour)
# give functions and decorations without minimise (8, 32) or maximise (16, 64).
read -r flags functions decorations _ < <(xprop -id "$about" _MOTIF_WM_HINTS |
    sed 's/^[^=]*= //; s/,//g')
((flags & 1 && flags & 2)) || fail "the about window's Motif hints are $flags $functions $decorations"
((!(functions & 24) && !(decorations & 96) && functions & 32)) ||
    fail "the about window asks for functions $functions, decorations $decorations"

xmessage -name no-icon "no icon" &
bare_pid=$!
trap 'kill $PROGRAM_PID $bare_pid 2>/dev/null || true' EXIT
bare=""
for _ in $(seq 100); do
    bare=$(xdotool search --classname '^no-icon$' 2>/dev/null | head -n1 || true)
    [ -n "$bare" ] && xwininfo -id "$bare" | grep -q IsViewable && break
    sleep 0.1
done
[ -n "$bare" ] || fail "the window without an icon did not appear"
icon() { xprop -id "$1" -notype _NET_WM_ICON | sed 's/^[^=]*=//'; }
[ "$(icon "$about")" = "$(icon "$bare")" ] || fail "the about window carries an icon of its own"
# And the keyboard's own icon is not that default, so the comparison can fail.
[ "$(icon "$(window_id "لوحة المفاتيح العربية")")" != "$(icon "$bare")" ] ||
    fail "cannot tell the program's icon from the window manager's default"
pass
