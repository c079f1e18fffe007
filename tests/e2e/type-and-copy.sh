#!/usr/bin/env bash
# Real clicks at the keys' places on the screen: a text written from both
# layers (a lam-alef key, a lone mark, a bracket that shows mirrored, a line
# break) reaches the real clipboard byte for byte through the copy button.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_program "$1"
read -r x y _ _ < <(client_geometry "لوحة المفاتيح العربية")

# A point of the keyboard's client area, in pixels.
click_at() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; sleep 0.1; }
# A key by its place in twips within its panel, which stands at (240, -120).
key() { click_at $(((240 + $1) / 15 + 12)) $((($2 - 120) / 15 + 12)); }
shift_toggle() { click_at 48 108; }
enter() { click_at 388 92; }
copy() { click_at 36 172; }

key 2040 1080   # 31 beh
key 2640 1440   # 43 lam-alef
shift_toggle
key 840 720     # 80 fatha
key 4800 720    # 69 shows "<", types ">"
shift_toggle
enter
key 2760 1080   # 33 alef
copy

# beh, lam alef, fatha, ">", CR LF, alef in UTF-8.
expect_clipboard_hex d8a8d984d8a7d98e3e0d0ad8a7
pass
