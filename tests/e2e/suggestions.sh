#!/usr/bin/env bash
# Word completion through real clicks: with a learned word, one letter and
# one click on the strip write the whole word and its space; one undo in the
# text box brings back the letter; the word's use is remembered on disk.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"
mkdir -p "${learned%/*}"
printf '5\tزرافة\n' >"$learned"

"$1" --suggestions >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
trap 'kill $PROGRAM_PID 2>/dev/null || true' EXIT
window_id "لوحة المفاتيح العربية" >/dev/null
window_id "النص يظهر هنا" >/dev/null

# The keyboard grows one row of 30 pixels below its 447 x 193 client area.
read -r x y w h < <(client_geometry "لوحة المفاتيح العربية")
[ "$w $h" = "447 223" ] || fail "keyboard client area is ${w}x$h with suggestions on"

click_at() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; }
key() { click_at $(((240 + $1) / 15 + 12)) $((($2 - 120) / 15 + 12)); }
copy() { click_at 36 172; }
# The first (best) suggestion stands at the right end of the row.
first_suggestion() { click_at 397 208; }

key 4080 1440 # 47 zain
copy
expect_clipboard_hex d8b2
first_suggestion
copy
# zain reh alef feh teh-marbuta, then a space: six characters for two clicks.
expect_clipboard_hex d8b2d8b1d8a7d981d8a920

xdotool windowactivate --sync "$(window_id "النص يظهر هنا")" key ctrl+z
copy
expect_clipboard_hex d8b2

for _ in $(seq 50); do
    grep -qx "$(printf '6\tزرافة')" "$learned" && break
    sleep 0.1
done
grep -qx "$(printf '6\tزرافة')" "$learned" || fail "learned words hold: $(cat "$learned")"
pass
