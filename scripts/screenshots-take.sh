#!/usr/bin/env bash
# Run by screenshots.sh on its X server: grabs the keyboard window with its
# frame in the base layer, then in the shift layer, then its right-click menu,
# then the keyboard typing into a GTK text view.
#   screenshots-take.sh PROGRAM OUTDIR
set -euo pipefail
. "$(dirname "$0")/../tests/e2e/lib.sh"

start_program "$1"
mkdir -p "$2"
keys=$(window_id "لوحة المفاتيح العربية")
read -r x y w h < <(client_geometry "لوحة المفاتيح العربية")
# Away from the keys, so no face shows the hover highlight.
xdotool mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-base.png"
# The Shift toggle's centre, then the pointer away again.
xdotool mousemove $((x + 8 + 40)) $((y + 96 + 12)) click 1 mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-shift.png"
echo "wrote $2/keyboard-base.png $2/keyboard-shift.png"

# The right-click menu, opened on the window's bare left margin (the menu is
# a window of its own, so the shot is of the screen, cut to the keyboard).
xdotool mousemove $((x + 8 + 40)) $((y + 96 + 12)) click 1
xdotool mousemove $((x + 2)) $((y + 20)) click 3
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | wc -l)" -gt 2 ] && break
    sleep 0.1
done
sleep 0.3
import -window root -crop "${w}x${h}+${x}+${y}" "$2/keyboard-menu.png"
echo "wrote $2/keyboard-menu.png"

# Typing into another program: a word typed into a GTK text view through the
# keyboard above it, which has not taken the focus.
stop_program
. "$(dirname "$0")/../tests/e2e/keys.sh"
. "$(dirname "$0")/../tests/e2e/targets.sh"
load_keys
start_target gtk
xdotool windowsize --sync "$TARGET_ID" 520 230 windowmove --sync "$TARGET_ID" 110 130
focus_target
start_program "$1" --type-into-focused-window
trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
keyboard_origin
focus_target
# "مرحبا بالعالم": meem, reh, hah, beh, alef, space, beh, alef, lam, ain,
# alef, lam, meem.
clicks=() typed=""
for k in 36 42 25 31 33 space 31 33 32 22 33 32 36; do
    if [ "$k" = space ]; then
        clicks+=($(at $SPACE_AT)) typed+=$(hex_of ' ')
    else
        clicks+=($(key $k)) typed+=${KEY_HEX[k]}
    fi
done
click_points 30 "${clicks[@]}"
expect_received "$typed"
xdotool mousemove 1000 700
sleep 0.5
import -window root -crop "660x360+90+128" "$2/typing-into.png"
echo "wrote $2/typing-into.png"
