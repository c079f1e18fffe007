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
NAVY="0 0 128" # the filled part of the bar

# The bar's right end, where it begins to fill, on the control of that name:
# the middle of its three rows, one pixel in from the right edge.
bar_end() {
    local x y w h
    read -r x y w h <<<"${RECT[$1]}"
    echo $((x + w - 2)) $((y + h - 3))
}

# Waits up to 10 s for the pixel at $1 $2 to be (or, with "not", not to be)
# the bar's colour.
wait_pixel() {
    local want=$3
    for _ in $(seq 500); do
        if [ "$want" = navy ]; then [ "$(pixel_at $1 $2)" = "$NAVY" ] && return 0
        else [ "$(pixel_at $1 $2)" != "$NAVY" ] && return 0; fi
        sleep 0.02
    done
    fail "pixel $1 $2 of the keyboard did not turn $want"
}

# The pointer comes to rest on the control of that name: its bar shows,
# fills, and goes when the press has happened.
rest_until_pressed() {
    local x y end
    read -r x y < <(point_of "$1")
    end=$(bar_end "$1")
    xdotool mousemove $((KX + x)) $((KY + y))
    wait_pixel $end navy
    wait_pixel $end not
}

# A tremor of a few pixels and a rest of twice the dwell time on the control
# of that name: nothing more may happen. The rest is the input here, not a
# wait for the program.
tremble_on() {
    local x y
    read -r x y < <(point_of "$1")
    xdotool mousemove $((KX + x + 3)) $((KY + y - 2)) mousemove $((KX + x)) $((KY + y))
    sleep "$(printf '%d.%03d' $((2 * dwell_ms / 1000)) $((2 * dwell_ms % 1000)))"
}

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
