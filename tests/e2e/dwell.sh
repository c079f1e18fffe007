#!/usr/bin/env bash
# Pressing by resting the pointer, with a real pointer on the real program:
# with --dwell 600, resting on three keys types each once, passing quickly
# over a key types nothing and resting on ChkShift switches the layer; the
# bar on a button shows the time running. Without the option, resting
# types nothing.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
program=$1

dwell_ms=600
. "$(dirname "$0")/resting.sh"

load_rects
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
click_at ${KEY_X[32]} ${KEY_Y[32]}
click_at $COPY_AT
expect_clipboard_hex "${KEY_HEX[32]}"
pass
