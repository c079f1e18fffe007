#!/usr/bin/env bash
# The digit systems on the real program: for each --digits choice, real
# clicks on keys 3 to 12 put its digits on the real clipboard, and the faces
# of those keys on the screen show a digit each, changed where the system
# changes the digit.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
program=$1

# What keys 3 to 12 must type under each choice; the layout's own keys 3 to
# 12 hold the Western digits: the default.
load_digits
western=""
for i in $(seq 3 12); do western+=${KEY_HEX[i]}; done
[ "$western" = "${DIGITS_HEX[western]}" ] || fail "layout.tsv's keys 3 to 12 are not 1 to 0"

# The face of key $1 as the screen shows it, inside its border, as a digest.
face() {
    local x y w h
    read -r x y w h <<<"${RECT[CmdKeylarg_$1]}"
    import -window root -crop "$((w - 6))x$((h - 6))+$((KX + x + 3))+$((KY + y + 3))" \
        -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

load_rects
declare -A faces=()
for system in western arabic-indic persian; do
    if [ "$system" = western ]; then
        start_program "$program"
    else
        start_program "$program" --digits "$system"
    fi
    keyboard_origin
    activate_keyboard
    # Row 1 of the base layer: keys 3 to 12, one click each, then copy
    # (through XTest, each click once the window manager let go of the last).
    points=()
    for i in $(seq 3 12); do points+=($((KX + KEY_X[i])) $((KY + KEY_Y[i]))); done
    read -r cx cy <<<"$COPY_AT"
    "$(dirname "$0")/xtest_click.py" 10 "${points[@]}" $((KX + cx)) $((KY + cy))
    expect_clipboard_hex "${DIGITS_HEX[$system]}"
    # Away from the keys, which the copy button's focus leaves unmarked.
    read -r mx my <<<"$MARGIN_AT"
    xdotool mousemove $((KX + mx)) $((KY + my))
    for i in $(seq 3 12); do faces[$system.$i]=$(face $i); done
    stop_program
done

# Each key shows a digit of its own in every system (boxes for missing
# glyphs, or blank faces, would look alike), and a changed digit changes the
# face: every one against the Western digit, and the Persian 4, 5 and 6
# (keys 6 to 8) against the Arabic-Indic ones; the other Persian digits share
# their shapes.
for system in western arabic-indic persian; do
    distinct=$(for i in $(seq 3 12); do echo "${faces[$system.$i]}"; done | sort -u | wc -l)
    [ "$distinct" -eq 10 ] || fail "$system: keys 3 to 12 show $distinct different faces, not 10"
done
for i in $(seq 3 12); do
    [ "${faces[western.$i]}" != "${faces[arabic-indic.$i]}" ] || fail "key $i: Arabic-Indic face looks Western"
    [ "${faces[western.$i]}" != "${faces[persian.$i]}" ] || fail "key $i: Persian face looks Western"
done
for i in 6 7 8; do
    [ "${faces[arabic-indic.$i]}" != "${faces[persian.$i]}" ] || fail "key $i: Persian face looks Arabic-Indic"
done
pass
