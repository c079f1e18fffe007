#!/usr/bin/env bash
# Run by screenshots.sh on its X server: grabs the keyboard window with its
# frame in the base layer, then in the shift layer, then with suggestions on
# after the first letters of a word.
#   screenshots-take.sh PROGRAM OUTDIR
set -euo pipefail
. "$(dirname "$0")/../tests/e2e/lib.sh"

start_program "$1"
mkdir -p "$2"
keys=$(window_id "لوحة المفاتيح العربية")
read -r x y _ _ < <(client_geometry "لوحة المفاتيح العربية")
# Away from the keys, so no face shows the hover highlight.
xdotool mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-base.png"
# The Shift toggle's centre, then the pointer away again.
xdotool mousemove $((x + 8 + 40)) $((y + 96 + 12)) click 1 mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-shift.png"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# Suggestions, with a few words learned, after "ك" and "ت".
learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"
mkdir -p "${learned%/*}"
printf '3\tكتابة\n2\tالكتاب\n' >"$learned"
start_program "$1" --suggestions
keys=$(window_id "لوحة المفاتيح العربية")
read -r x y _ _ < <(client_geometry "لوحة المفاتيح العربية")
key() { xdotool mousemove $((x + (240 + $1) / 15 + 12)) $((y + ($2 - 120) / 15 + 12)) click 1; }
key 4200 1080 # kaf
key 3120 1080 # teh
xdotool mousemove 1000 700
sleep 0.5
import -frame -window "$keys" "$2/keyboard-suggestions.png"
echo "wrote $2/keyboard-base.png $2/keyboard-shift.png $2/keyboard-suggestions.png"
