#!/usr/bin/env bash
# Another keyboard lends keycodes, then this one starts and types into
# another program ($E2E_TARGET). While the other lives, nobody takes its
# keycodes back, not even a start that mends; the moment it dies without
# giving them back, this one puts them back, and its own typing goes on
# exactly.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=${E2E_TARGET:?} lender=${E2E_LENDER:?}
before=$(keymap)

# The other keyboard lends and stays until its input ends.
coproc LENDER { "$lender" lend --stay; }
OTHER_PID=$LENDER_PID
trap 'kill $OTHER_PID 2>/dev/null || true' EXIT
read -r said <&"${LENDER[0]}" || true
[ "$said" = lent ] || fail "the other keyboard did not lend: $said"
theirs=$(keymap)
[ "$theirs" != "$before" ] || fail "the other keyboard lent nothing: the test proves nothing"
# Its keycodes, as the map held them before.
lent=$({ diff <(echo "$before") <(echo "$theirs") || true; } | awk '/^</ {print $3}' | xargs)

# A start's mending leaves a live keyboard's keycodes alone.
"$lender" mend || [ $? -eq 3 ] || fail "the mending start failed"
expect_keymap "$theirs"

start_target "$target"
start_typing "$program"
trap 'kill $PROGRAM_PID $TARGET_PID $OTHER_PID 2>/dev/null || true' EXIT

type_layer base
both=$(keymap)
for k in $lent; do
    grep -qx "$(awk -v k="$k" '$1 == "keycode" && $2 == k' <<<"$theirs")" <<<"$both" ||
        fail "keycode $k of the live keyboard was taken"
done
# What the map must hold once the other keyboard's keycodes are back.
mended=$(awk -v keys=" $lent " -v old="$before" '
    BEGIN { n = split(old, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], f, " "); was[f[2]] = lines[i] } }
    $1 == "keycode" && index(keys, " " $2 " ") { print was[$2]; next } { print }' <<<"$both")

# Dies without giving them back.
eval "exec ${LENDER[1]}>&-"
wait "$OTHER_PID" 2>/dev/null || true
wait_for keymap_is "$mended" ||
    fail "the dead keyboard's keycodes stay lent: $(diff <(echo "$mended") <(keymap) | head)"

type_layer shift
wm_close "$KEYBOARD_TITLE"
wait "$PROGRAM_PID" || fail "the program exited with status $?"
expect_keymap "$before"
pass
