#!/usr/bin/env bash
# The installed program as a user meets it: both windows with their icons.
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/lib.sh"

start_program "$1"
expect_window_icons
pass
