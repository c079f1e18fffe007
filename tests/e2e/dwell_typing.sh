#!/usr/bin/env bash
# Pressing by resting while the keys type into another program: with
# --dwell 600 and --type-into-focused-window, resting on keys of both layers,
# Shift and Space types into the Qt editor that has the focus, which keeps
# it, and the keyboard stays above it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1

dwell_ms=600
. "$(dirname "$0")/resting.sh"

load_rects
start_target qt
start_typing "$program" --dwell "$dwell_ms"
expect_keyboard_above

rest_until_pressed CmdKeylarg_31
tremble_on CmdKeylarg_31
rest_until_pressed ChkShift
rest_until_pressed CmdKeylarg_63
rest_until_pressed ChkShift
rest_until_pressed CmdKeylarg_32
rest_until_pressed Cmdspace
expect_received "${KEY_HEX[31]}${KEY_HEX[63]}${KEY_HEX[32]}$(hex_of ' ')"
expect_target_focused
expect_keyboard_above
pass
