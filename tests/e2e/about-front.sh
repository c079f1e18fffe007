#!/usr/bin/env bash
# An about window moved aside and then covered by another program's window
# comes to the front when the about button is clicked again: the same
# window, where the user left it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

# The window on top of the window manager's stacking order, in decimal.
topmost() { printf '%d' "$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}')"; }
on_top() { [ "$(topmost)" = "$(($1))" ]; }
aside() { [ "$(client_geometry "$ABOUT_TITLE" | cut -d' ' -f1)" -ge 600 ]; }

start_program "$1"
keyboard_origin
click_at $ABOUT_AT
about=$(window_id "$ABOUT_TITLE")
xdotool windowmove "$about" 600 20
wait_for aside || fail "the about window did not move aside"
read -r ax ay aw ah < <(client_geometry "$ABOUT_TITLE")

# Another program's window over it.
xmessage -name cover -geometry "${aw}x${ah}+${ax}+${ay}" "cover" &
cover_pid=$!
trap 'kill $PROGRAM_PID $cover_pid 2>/dev/null || true' EXIT
cover=""
find_cover() { cover=$(xdotool search --onlyvisible --classname '^cover$' 2>/dev/null | head -n1); }
wait_for find_cover || fail "the covering window did not appear"
wait_for on_top "$cover" || fail "the covering window is not in front"

click_at $ABOUT_AT
wait_for on_top "$about" || fail "the about window stays behind; $(topmost) is in front"
[ "$(window_id "$ABOUT_TITLE")" = "$about" ] || fail "another about window came to the front"
[ "$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | wc -l)" -eq 3 ] ||
    fail "a second about window opened"
expect_client_geometry "$ABOUT_TITLE" "$ax $ay $aw $ah"
pass
