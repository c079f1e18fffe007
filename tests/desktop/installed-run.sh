#!/usr/bin/env bash
# The installed program as a user meets it: both windows with their icons,
# and real clicks type and copy.
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/lib.sh"

start_program "$1"
expect_window_icons
write_and_copy_x11
expect_clipboard_hex "$WRITTEN_HEX"
pass
