# Helpers for end-to-end scripts that press by resting the pointer; sourced
# after lib.sh and keys.sh, with dwell_ms set to the program's --dwell. They
# need load_rects and keyboard_origin.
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

# The pointer stays where it is for twice the dwell time. The rest is the
# input here, not a wait for the program.
hold_still() { sleep "$(printf '%d.%03d' $((2 * dwell_ms / 1000)) $((2 * dwell_ms % 1000)))"; }

# A tremor of a few pixels and a rest of twice the dwell time on the control
# of that name: nothing more may happen.
tremble_on() {
    local x y
    read -r x y < <(point_of "$1")
    xdotool mousemove $((KX + x + 3)) $((KY + y - 2)) mousemove $((KX + x)) $((KY + y))
    hold_still
}
