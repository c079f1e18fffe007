#!/usr/bin/env bash
# Takes keyboard.png, the software-centre screenshot beside this script: both
# windows after "مرحبا" was typed with real clicks, on an X server of its own.
#   take.sh PROGRAM      (needs ImageMagick)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_TMP:-}" ]; then
    exec "$here/../../tests/e2e/with-xserver.sh" "$here/take.sh" "$(realpath "$1")"
fi
. "$here/../../tests/e2e/lib.sh"

start_program "$1"
read -r x y _ _ < <(client_geometry "لوحة المفاتيح العربية")
# A key by its place in twips within its panel, which stands at (240, -120).
key() { xdotool mousemove $((x + (240 + $1) / 15 + 12)) $((y + ($2 - 120) / 15 + 12)) click 1; }
key 3840 1080 # meem
key 2280 1440 # reh
key 4080 720  # hah
key 2040 1080 # beh
key 2760 1080 # alef
# Away from the keys, so no face shows the hover highlight.
xdotool mousemove 700 700
sleep 0.5
import -window root "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop 480x482+175+5 +repage -strip "$here/keyboard.png"
echo "wrote $here/keyboard.png"
