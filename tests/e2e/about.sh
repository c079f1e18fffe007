#!/usr/bin/env bash
# The about button opens the about window centred on the real screen, out of
# the taskbar and without an icon; a click on each link runs the desktop's
# opener with exactly that link's address and leaves the window open; with the
# keyboard window closed the program lives on until Enter closes the about
# window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

stand_in_opener

about="عن البرنامج"
start_program "$1"
keyboard_origin
click_at $ABOUT_AT
win=$(window_id "$about")

# Centred: the margins on either side differ by at most the odd pixel.
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
read -r ax ay aw ah < <(client_geometry "$about")
[ "$aw $ah" = "363 231" ] || fail "the about window's client area is $aw x $ah"
dx=$((2 * ax + aw - sw)) dy=$((2 * ay + ah - sh))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
    fail "the about window stands at $ax, $ay on a $sw x $sh screen: not centred"
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the about window asks for a taskbar entry"
xprop -id "$win" _NET_WM_ICON | grep -q "not found" || fail "the about window carries an icon"

# Each link's middle, in pixels of the about window's client area.
expected=""
for link in "224 192 /blog/archives/72" "224 216 /blog/"; do
    read -r lx ly path <<<"$link"
    xdotool mousemove $((ax + lx)) $((ay + ly)) click 1
    expected+="$ARABICKB_SITE_URL$path"$'\n'
    for _ in $(seq 50); do
        [ "$(cat "$OPENED" 2>/dev/null)"$'\n' = "$expected" ] && break
        sleep 0.1
    done
    [ "$(cat "$OPENED" 2>/dev/null)"$'\n' = "$expected" ] ||
        fail "the opener was handed '$(cat "$OPENED" 2>/dev/null)', expected '$expected'"
done
window_id "$about" >/dev/null

# Closed through its frame, the keyboard takes the text window with it.
keys=$(window_id "لوحة المفاتيح العربية")
xdotool windowactivate --sync "$keys" key alt+F4
for _ in $(seq 50); do
    xwininfo -id "$keys" 2>/dev/null | grep -q IsViewable || break
    sleep 0.1
done
xwininfo -id "$keys" 2>/dev/null | grep -q IsViewable && fail "the keyboard window did not close"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended with the about window open"
window_id "$about" >/dev/null

xdotool windowactivate --sync "$win" key Return
for _ in $(seq 50); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || { pass; exit 0; }
    sleep 0.1
done
fail "the program still runs after Enter closed the about window"
