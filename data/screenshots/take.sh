#!/usr/bin/env bash
# Takes keyboard.png, the software-centre screenshot beside this script: both
# windows after "مرحبا" was typed with real clicks, on an X server of its own.
#   take.sh PROGRAM      (needs ImageMagick)
# ARABICKB_LAYOUT_POINTS names the tests' layout-points program, which gives
# the click points of the keys.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_TMP:-}" ]; then
    exec "$here/../../tests/e2e/with-xserver.sh" "$here/take.sh" "$(realpath "$1")"
fi
. "$here/../../tests/e2e/lib.sh"
. "$here/../../tests/e2e/keys.sh"

start_program "$1"
keyboard_origin
# Meem, reh, hah, beh, alef.
for k in 36 42 25 31 33; do click_at "${KEY_X[k]}" "${KEY_Y[k]}"; done
# Away from the keys, so no face shows the hover highlight.
xdotool mousemove 700 700
sleep 0.5
import -window root "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop 480x482+175+5 +repage -strip "$here/keyboard.png"
echo "wrote $here/keyboard.png"
