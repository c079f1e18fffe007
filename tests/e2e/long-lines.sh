#!/usr/bin/env bash
# A line much wider than the text box, under openbox: End and Home show
# different parts of it, and letters typed with the keys at its end appear
# in view, where the caret is.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

start_program "$1"
read -r kx ky _ _ < <(client_geometry "لوحة المفاتيح العربية")
read -r tx ty tw _ < <(client_geometry "النص يظهر هنا")
txt=$(window_id "النص يظهر هنا")

# The first line of the box, without the scroll bar at its left.
shot() { import -window root -crop "$((tw - 24))x24+$((tx + 22))+$((ty + 2))" "$E2E_TMP/$1.png"; }
# How many pixels two shots differ by; a blinking caret is a few.
differ() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true; }
# Takes shot $1 until it differs from shot $2 by more than a caret, up to 5 s.
shot_unlike() {
    for _ in $(seq 50); do
        shot "$1"
        [ "$(differ "$1" "$2")" -gt 40 ] && return 0
        sleep 0.1
    done
    fail "shot '$1' still looks like '$2'"
}

line=""
for _ in $(seq 80); do line+="كتب الولد "; done
printf '%s' "$line" | xclip -selection clipboard
shot empty
xdotool windowactivate --sync "$txt" key ctrl+v
# The paste leaves the caret at the end of the line, in view.
shot_unlike pasted empty
xdotool key ctrl+Home
shot_unlike start pasted

xdotool key End
shot_unlike end start
[ "$(differ end pasted)" -le 40 ] || fail "End does not show the end as the paste did"
xdotool key Home
shot_unlike home end
[ "$(differ home start)" -le 40 ] || fail "Home does not show the start again"
xdotool key ctrl+End
shot_unlike end2 start

# Key 31 (beh) on the keyboard window, five times: the letters appear at the
# end of the line, in view.
for _ in 1 2 3 4 5; do
    xdotool mousemove $((kx + KEY_X[31])) $((ky + KEY_Y[31])) click 1
done
shot_unlike typed end2
pass
