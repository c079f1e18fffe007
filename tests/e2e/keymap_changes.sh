#!/usr/bin/env bash
# The keyboard map changes while the keys type into another program
# ($E2E_TARGET: qt, gtk or xterm), as $E2E_CHANGE says: "layout us" or
# "layout jp" (setxkbmap -layout, a whole new map), "option ctrl:nocaps",
# "groups" (setxkbmap -layout us,ara, then the layout group switched back and
# forth), "upload de" (a whole keymap loaded by another tool, as a desktop's
# settings do), "xmodmap lent" (a keycode the keyboard lent given another
# meaning), "xmodmap elsewhere" (another keycode changed). Every click after
# the change types exactly, and when the program ends the map is exactly as
# the change left it: what the keyboard lent is given back, what the user
# changed is kept.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1 target=${E2E_TARGET:?} change=${E2E_CHANGE:?}
before=$(keymap)

start_target "$target"
start_typing "$program"
# Every key of the base layer: more characters the layout lacks than there
# are spare keycodes, so some are bound anew.
type_layer base
[ "$(keymap)" != "$before" ] || fail "no spare keycode was bound: the test proves nothing"

# The line of `keymap` for one keycode.
keycode_line() { awk -v k="$1" '$1 == "keycode" && $2 == k'; }

# The keyboard writes the map only as it types: a whole new map is the
# user's as it comes; a keycode changed is the user's in the map from before.
case $change in
"layout us" | "layout jp") setxkbmap -layout "${change#layout }" ;;
"option ctrl:nocaps") setxkbmap -option ctrl:nocaps ;;
groups) setxkbmap -layout us,ara ;;
"upload de") setxkbmap -layout de -print | xkbcomp -w0 - "$DISPLAY" ;;
"xmodmap lent")
    # awk reads on to the end: xmodmap, cut off, would end the pipe in failure.
    changed=$(keymap | awk '/= U06/ && !changed {changed = $2} END {print changed}')
    [ -n "$changed" ] || fail "no keycode holds an Arabic letter"
    xmodmap -e "keycode $changed = F13 F14"
    ;;
"xmodmap elsewhere") changed=38 && xmodmap -e "keycode $changed = w W" ;;
*) fail "no change '$change' known here" ;;
esac
after=$(keymap)
if [ -n "${changed:-}" ]; then
    line=$(keycode_line "$changed" <<<"$after")
    after=$(awk -v k="$changed" -v line="$line" \
        '$1 == "keycode" && $2 == k {print line; next} {print}' <<<"$before")
fi
[ "$after" != "$before" ] || [ "$change" = "layout us" ] ||
    fail "the change changed nothing: the test proves nothing"

type_layer base
if [ "$change" = groups ]; then
    # In the Arabic group, its own keys type the Arabic letters; back in
    # the first, spare keycodes do.
    lock_group 1
    type_layer base
    lock_group 0
    type_layer base
fi
expect_target_focused

wm_close "$KEYBOARD_TITLE"
wait "$PROGRAM_PID" || fail "the program exited with status $?"
expect_keymap "$after"
pass
