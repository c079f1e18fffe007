#!/usr/bin/env bash
# The key faces on a real X server under each desktop style, as the screen
# shows them: every colour group in its exact colour, light and dark
# desktops alike, and the Shift toggle pressed in once it is clicked.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
program=$1
title="لوحة المفاتيح العربية"

# One pixel of the screen as "r g b".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1 | xargs
}

# Waits up to 5 s for the pixel at (x, y) of the keyboard's client area to
# show "r g b": the window paints when it likes, not when it is mapped.
expect_pixel() {
    local x=$1 y=$2 want=$3 what=$4 got=
    for _ in $(seq 50); do
        got=$(pixel $((left + x)) $((top + y)))
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$style: $what shows '$got', expected '$want'"
}

for style in Fusion Windows Adwaita Adwaita-Dark; do
    QT_STYLE_OVERRIDE=$style start_program "$program"
    read -r left top _ _ < <(client_geometry "$title")
    # Inside the edges of each face, away from its caption; places in pixels.
    expect_pixel 44 28 "0 192 192" "the corner key"
    expect_pixel 76 12 "255 192 255" "key 3"
    expect_pixel 324 12 "192 255 192" "key 13"
    expect_pixel 12 68 "128 128 128" "Tab"
    expect_pixel 356 76 "224 224 224" "Enter"
    expect_pixel 12 164 "255 255 192" "copy"
    expect_pixel 388 164 "255 192 255" "about"
    expect_pixel 372 44 "224 224 224" "delete back"
    # Shift's inner top-left edge: light while raised, black once pressed in.
    expect_pixel 9 97 "223 223 223" "Shift at rest"
    read -r sx sy <<<"$SHIFT_AT"
    xdotool mousemove $((left + sx)) $((top + sy)) click 1
    expect_pixel 9 97 "0 0 0" "Shift once clicked"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
done
pass
