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
load_keys

dwell_ms=600
NAVY="#000080" # the filled part of the bar

# The colour of one pixel of the keyboard's client area, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$((KX + $1))+$((KY + $2))" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n1
}

# The bar's right end, where it begins to fill, on a button whose centre is
# at $1 $2 in the client area and which is $3 by $4 pixels: the middle of its
# three rows, one pixel in from the right edge.
bar_end() { echo $(($1 - $3 / 2 + $3 - 2)) $(($2 - $4 / 2 + $4 - 3)); }

# Waits up to 10 s for the pixel at $1 $2 to be (or, with "not", not to be)
# the bar's colour.
wait_pixel() {
    local want=$3
    for _ in $(seq 500); do
        if [ "$want" = navy ]; then [ "$(pixel $1 $2)" = "$NAVY" ] && return 0
        else [ "$(pixel $1 $2)" != "$NAVY" ] && return 0; fi
        sleep 0.02
    done
    fail "pixel $1 $2 of the keyboard did not turn $want"
}

# The pointer comes to rest on the button centred at $1 $2 ($3 by $4 pixels):
# its bar shows, fills, and goes when the press has happened.
rest_until_pressed() {
    local end
    end=$(bar_end "$@")
    xdotool mousemove $((KX + $1)) $((KY + $2))
    wait_pixel $end navy
    wait_pixel $end not
}

# A tremor of a few pixels and a rest of twice the dwell time: nothing more
# may happen. The rest is the input here, not a wait for the program.
tremble_on() {
    xdotool mousemove $((KX + $1 + 3)) $((KY + $2 - 2)) mousemove $((KX + $1)) $((KY + $2))
    sleep "$(printf '%d.%03d' $((2 * dwell_ms / 1000)) $((2 * dwell_ms % 1000)))"
}

key_rest() { rest_until_pressed ${KEY_X[$1]} ${KEY_Y[$1]} 25 25; }

start_program "$program" --dwell "$dwell_ms"
keyboard_origin

# Keys 31, 32 and 33 of the base layer, each rested on; on the way from 32
# to 33 the pointer passes quickly over keys 34 and 35.
key_rest 31
tremble_on ${KEY_X[31]} ${KEY_Y[31]}
key_rest 32
xdotool mousemove $((KX + KEY_X[34])) $((KY + KEY_Y[34])) \
    mousemove $((KX + KEY_X[35])) $((KY + KEY_Y[35]))
key_rest 33
tremble_on ${KEY_X[33]} ${KEY_Y[33]}

# ChkShift (81 by 25 pixels) switches to the shift layer, where key 63 stands
# at the place of key 33.
read -r sx sy <<<"$SHIFT_AT"
rest_until_pressed "$sx" "$sy" 81 25
key_rest 63

# The copy button is pressed by resting too.
read -r cx cy <<<"$COPY_AT"
rest_until_pressed "$cx" "$cy" 57 25
expect_clipboard "${KEY_HEX[31]}${KEY_HEX[32]}${KEY_HEX[33]}${KEY_HEX[63]}"

kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# Without the option: a long rest on a key shows no bar and types nothing;
# a click afterwards types only its own key.
start_program "$program"
keyboard_origin
xdotool mousemove $((KX + KEY_X[31])) $((KY + KEY_Y[31]))
end=$(bar_end ${KEY_X[31]} ${KEY_Y[31]} 25 25)
for _ in $(seq 30); do
    [ "$(pixel $end)" != "$NAVY" ] || fail "a bar shows without --dwell"
    sleep 0.1
done
activate_keyboard
click_at ${KEY_X[32]} ${KEY_Y[32]}
click_at $COPY_AT
expect_clipboard "${KEY_HEX[32]}"
pass
