#!/usr/bin/env bash
# Under LANG=C every window's title still reads right in WM_NAME, which
# tools such as xdotool search --name read.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

export LANG=C
unset LC_ALL LC_CTYPE
start_program "$1"
keyboard_origin
click_at $ABOUT_AT   # the about button
window_id "عن البرنامج" >/dev/null

for title in "لوحة المفاتيح العربية" "النص يظهر هنا" "عن البرنامج"; do
    found=$(xdotool search --all --pid "$PROGRAM_PID" --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] || fail "xdotool search --name finds no window titled '$title'"
    # Labelled as what it holds; a STRING is read as Latin-1.
    xprop -id "$found" WM_NAME | grep -q '^WM_NAME(UTF8_STRING) = ' ||
        fail "WM_NAME reads $(xprop -id "$found" WM_NAME)"
done
pass
