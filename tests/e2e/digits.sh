#!/usr/bin/env bash
# The digit systems on the real program: for each --digits choice, real
# clicks on keys 3 to 12 put its digits on the real clipboard, and the faces
# of those keys differ from one system to the next.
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

# Row 1 from the left edge of key 3 to the right edge of key 12.
load_rects
read -r x3 y3 _ h3 <<<"${RECT[CmdKeylarg_3]}"
read -r x12 _ w12 _ <<<"${RECT[CmdKeylarg_12]}"
declare -A faces=()
for system in western arabic-indic persian; do
    if [ "$system" = western ]; then
        start_program "$program"
    else
        start_program "$program" --digits "$system"
    fi
    keyboard_origin
    activate_keyboard
    # Row 1 of the base layer: keys 3 to 12, one click each (one command each:
    # openbox loses the first of a chain sent at once).
    for i in $(seq 3 12); do click_at ${KEY_X[i]} ${KEY_Y[i]}; done
    click_at $COPY_AT
    expect_clipboard_hex "${DIGITS_HEX[$system]}"
    # The faces of keys 3 to 12 as the screen shows them, away from the pointer.
    read -r mx my <<<"$MARGIN_AT"
    xdotool mousemove $((KX + mx)) $((KY + my))
    faces[$system]=$(import -window root -crop "$((x12 + w12 - x3))x${h3}+$((KX + x3))+$((KY + y3))" \
        -depth 8 rgb:- | md5sum)
    stop_program
done
[ "${faces[western]}" != "${faces[arabic-indic]}" ] || fail "Arabic-Indic faces look Western"
[ "${faces[western]}" != "${faces[persian]}" ] || fail "Persian faces look Western"
[ "${faces[arabic-indic]}" != "${faces[persian]}" ] || fail "Persian faces look Arabic-Indic"
pass
