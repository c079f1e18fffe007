#!/usr/bin/env bash
# The keyboard window's first focus is the base panel: after a click on its
# bare margin, Space types nothing and Enter deletes back.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

start_program "$1"
txt=$(window_id "$TEXT_TITLE")
xdotool windowactivate --sync "$txt" type abc

keyboard_origin
activate_keyboard
xdotool key space Return
click_at $COPY_AT

expect_clipboard_hex 6162
pass
