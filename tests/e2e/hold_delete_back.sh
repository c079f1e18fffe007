#!/usr/bin/env bash
# Holding delete-back while the keys type into another program: with
# --repeat-delete-back, a press held on the button deletes character after
# character in the Qt editor that has the focus, and stops with the release.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1

start_target qt
start_typing "$program" --repeat-delete-back

# Twelve letters of the second row, one UTF-8 pair of bytes each.
clicks=() typed=""
for k in $(seq 16 27); do
    clicks+=($(key $k))
    typed+=${KEY_HEX[k]}
done
click_points 10 "${clicks[@]}"
expect_received "$typed"

# Held: at least three letters go, and what is left is the start of the text.
deleted_some() {
    local got
    got=$(received_hex)
    [ "${#got}" -le $((${#typed} - 3 * 4)) ] && [ "${typed#"$got"}" != "$typed" ]
}
xdotool mousemove $(at $DELETE_AT) mousedown 1
wait_for deleted_some || { xdotool mouseup 1; fail "holding deleted only to $(received_hex)"; }
xdotool mouseup 1
# After the release a key types after what is left, which stays a start of
# the text.
click_points 10 $(key 31)
ends_with_beh() {
    local got
    got=$(received_hex)
    [ "${got%"${KEY_HEX[31]}"}" != "$got" ] && [ "${typed#"${got%"${KEY_HEX[31]}"}"}" != "$typed" ]
}
wait_for ends_with_beh || fail "after the release the target holds $(received_hex)"
expect_target_focused
pass
