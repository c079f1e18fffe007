#!/usr/bin/env bash
# Pressing by resting the pointer, with a real pointer on the real program:
# with --dwell 600, resting on three keys types each once, passing quickly
# over a key types nothing and resting on ChkShift switches the layer; the
# bar on a button shows the time running. Resting on a suggested word writes
# it; the about window opens, hands a link to the opener and closes by
# resting. Without the option, resting types nothing.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
program=$1

dwell_ms=600
. "$(dirname "$0")/resting.sh"

load_rects
stand_in_opener
start_program "$program" --dwell "$dwell_ms"
keyboard_origin

# Keys 31, 32 and 33 of the base layer, each rested on; on the way from 32
# to 33 the pointer passes quickly over keys 34 and 35.
rest_until_pressed CmdKeylarg_31
tremble_on CmdKeylarg_31
rest_until_pressed CmdKeylarg_32
xdotool mousemove $((KX + KEY_X[34])) $((KY + KEY_Y[34])) \
    mousemove $((KX + KEY_X[35])) $((KY + KEY_Y[35]))
rest_until_pressed CmdKeylarg_33
tremble_on CmdKeylarg_33

# ChkShift switches to the shift layer, where key 63 stands at the place of
# key 33.
rest_until_pressed ChkShift
rest_until_pressed CmdKeylarg_63

# The copy button is pressed by resting too.
rest_until_pressed Command2
expect_clipboard_hex "${KEY_HEX[31]}${KEY_HEX[32]}${KEY_HEX[33]}${KEY_HEX[63]}"

# The about button opens the about window under the still pointer, which
# then lies on its first link (257 x 17 pixels at 96, 184 of the window): a
# rest the user did not make presses nothing.
rest_until_pressed Command4
read -r ax ay _ _ < <(client_geometry "$ABOUT_TITLE")
eval "$(xdotool getmouselocation --shell)"
px=$((X - ax)) py=$((Y - ay))
[ "$px" -ge 96 ] && [ "$px" -lt 353 ] && [ "$py" -ge 184 ] && [ "$py" -lt 201 ] ||
    fail "the pointer stands at $px, $py of the about window, not on its first link"
hold_still
[ ! -e "$OPENED" ] || fail "a window opening under a still pointer opened '$(cat "$OPENED")'"
window_shown "$ABOUT_TITLE" || fail "the about window closed by itself"
# A rest on the second link's middle hands its address to the opener.
xdotool mousemove $((ax + 224)) $((ay + 216))
wait_for grep -qs '/blog/$' "$OPENED" || fail "resting on the second link opened nothing"
[ "$(wc -l <"$OPENED")" -eq 1 ] || fail "the opener was handed '$(cat "$OPENED")'"
# The middle of OK, 81 x 41 pixels at 8, 184 of the about window.
xdotool mousemove $((ax + 48)) $((ay + 204))
wait_gone "$ABOUT_TITLE"

stop_program

# With suggestions on, resting on the strip's first word writes it and its
# space: a learned word, after its first letter, rested on too.
learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"
mkdir -p "${learned%/*}"
printf '5\tزرافة\n' >"$learned"
start_program "$program" --dwell "$dwell_ms" --suggestions
keyboard_origin
# The first word stands at the right end of the row of five below the keys.
RECT[CmdSuggestion_1]="356 195 83 24"
BUTTON_AT[CmdSuggestion_1]="397 207"
wait_for_suggestions ${BUTTON_AT[CmdSuggestion_1]}
rest_until_pressed CmdKeylarg_47
rest_until_pressed CmdSuggestion_1
rest_until_pressed Command2
expect_clipboard_hex "$(printf 'زرافة ' | od -An -tx1 | tr -d ' \n')"
stop_program

# Without the option: a long rest on a key shows no bar and types nothing;
# a click afterwards types only its own key.
start_program "$program"
keyboard_origin
xdotool mousemove $((KX + KEY_X[31])) $((KY + KEY_Y[31]))
end=$(bar_end CmdKeylarg_31)
for _ in $(seq 30); do
    [ "$(pixel_at $end)" != "$NAVY" ] || fail "a bar shows without --dwell"
    sleep 0.1
done
activate_keyboard
# Through XTest, each click once the window manager let go of the last.
read -r cx cy <<<"$COPY_AT"
"$(dirname "$0")/xtest_click.py" 10 $((KX + KEY_X[32])) $((KY + KEY_Y[32])) $((KX + cx)) $((KY + cy))
expect_clipboard_hex "${KEY_HEX[32]}"
pass
