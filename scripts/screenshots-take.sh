#!/usr/bin/env bash
# Run by screenshots.sh on its X server: grabs the keyboard window with its
# frame in the base layer, then in the shift layer, then its right-click menu.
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
