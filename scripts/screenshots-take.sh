#!/usr/bin/env bash
# Run by screenshots.sh on its X server: grabs the keyboard window with its
# frame in the base layer, then in the shift layer, then its right-click menu;
# then the about window under Adwaita-Dark; then the dwell bar, the digit
# systems and the suggestions, with the program started again; then the
# keyboard typing into a GTK text view.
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

# The about window on a dark desktop (Adwaita-Dark).
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
QT_STYLE_OVERRIDE=Adwaita-Dark start_program "$1"
read -r x y _ _ < <(client_geometry "لوحة المفاتيح العربية")
# The about button, the last of the bottom row.
xdotool mousemove $((x + 412)) $((y + 172)) click 1 mousemove 1000 700
about=$(window_id "عن البرنامج")
sleep 0.5
import -frame -window "$about" "$2/about-dark.png"
echo "wrote $2/about-dark.png"

# Where key $1 stands in the keyboard's client area, in pixels: "x y", from
# the tests' layout (in twips).
key_at() {
    awk -F'\t' -v name="CmdKeylarg_$1" '$1 == name {print $3 / 15, $4 / 15}' \
        "$(dirname "$0")/../tests/support/layout.tsv"
}
restart() {
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    start_program "$@"
    read -r x y w h < <(client_geometry "لوحة المفاتيح العربية")
}

# Dwell pressing: the pointer rests on key 31 until its bar is half full; a
# patch of the keyboard around it, three times its size.
restart "$1" --dwell 10000
read -r kx ky < <(key_at 31)
xdotool mousemove $((x + kx + 12)) $((y + ky + 12))
for _ in $(seq 200); do
    import -window root -crop "1x1+$((x + kx + 11))+$((y + ky + 22))" -depth 8 txt:- |
        grep -q '#000080' && break
    sleep 0.05
done
import -window root -crop "$((5 * 24 + 1))x$((3 * 24 + 1))+$((x + kx - 48))+$((y + ky - 24))" \
    -filter point -resize 300% "$2/dwell-progress.png"
echo "wrote $2/dwell-progress.png"

# The number keys in each digit system, one row above the other: Western,
# Arabic-Indic, Persian, each twice its size.
read -r x3 y3 < <(key_at 3)
read -r x12 _ < <(key_at 12)
rows=()
for system in western arabic-indic persian; do
    restart "$1" --digits "$system"
    xdotool mousemove 1000 700
    sleep 0.5
    rows+=("$E2E_TMP/digits-$system.png")
    import -window root -crop "$((x12 + 25 - x3))x25+$((x + x3))+$((y + y3))" \
        -filter point -resize 200% "${rows[-1]}"
done
convert "${rows[@]}" -background white -splice 0x6 -append -chop 0x6 "$2/digits.png"
echo "wrote $2/digits.png"

# Suggestions, with a few words learned, after the letters kaf and teh.
learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"
mkdir -p "${learned%/*}"
printf '3\tكتابة\n2\tالكتاب\n' >"$learned"
restart "$1" --suggestions
keys=$(window_id "لوحة المفاتيح العربية")
for key in 37 34; do
    read -r kx ky < <(key_at $key)
    xdotool mousemove $((x + kx + 12)) $((y + ky + 12)) click 1
done
xdotool mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-suggestions.png"
echo "wrote $2/keyboard-suggestions.png"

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
