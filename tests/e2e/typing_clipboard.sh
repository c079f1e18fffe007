#!/usr/bin/env bash
# Typing on the real keyboard into the text window, then Ctrl+A and Ctrl+C:
# the real clipboard holds the text byte for byte, the line break as CR LF.
# Text with a lone LF pasted from another program comes back with CR LF.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_program "$1"
txt=$(window_id "النص يظهر هنا")
xdotool windowactivate --sync "$txt" 2>/dev/null || true
for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$txt" ] && break
    sleep 0.1
done

xdotool type --delay 20 "ab"
xdotool key Return
xdotool type --delay 20 "cd"
xdotool key ctrl+a ctrl+c

expect_clipboard_hex 61620d0a6364 # "ab" CR LF "cd"

printf 'x\ny' | xclip -i -selection clipboard
expect_clipboard_hex 780a79
xdotool key ctrl+v ctrl+a ctrl+c
expect_clipboard_hex 780d0a79 # "x" CR LF "y" replaced the selected text
pass
