#!/usr/bin/env bash
# The window manager gets an icon for each window: keycaps for the keyboard,
# the writing pad for the text window.
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/lib.sh"

start_program "$1"
expect_window_icons
pass
