#!/usr/bin/env bash
# Typing into another program on GNOME (Mutter), headless, with real pointer
# clicks through GNOME's remote desktop: the program started in a Wayland
# session with --type-into-focused-window runs on XWayland, its keyboard
# window above the target and never taking the focus, and types through a
# remote desktop session of its own, with the Arabic input source in force.
# The target ($E2E_TARGET: a Qt or a GTK editor on Wayland itself, qt or
# gtk, or the Qt editor through XWayland, xwayland) receives exactly the code points of the clicked keys, the first
# click of the run included, and 60 chained clicks 20 ms apart on keys of
# both layers arrive complete and in order; a key the source cannot type
# (the curly quotes) types nothing, and the program said so at start. The
# target keeps the focus throughout. The keyboard moves by a drag on its
# handle, remembers the place, and its close button ends the program and
# its session.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/gnome/lib.sh"
program=$1

start_pointer
start_target
load_keys
start_typing "$program"
# Its own session, next to the pointer's, shown by GNOME's indicator.
[ "$(sharing_sessions)" = 2 ] || fail "GNOME counts $(sharing_sessions) remote desktop sessions"
# The Arabic source lacks the curly quotes and the Persian digits, and
# nothing else of the keys.
[ "$(told_untypable)" = "’‘۰۱۲۳۴۵۶۷۸۹" ] ||
    { cat "$E2E_TMP/program.log" >&2; fail "the program told '$(told_untypable)' as untypable"; }
untypable() { [ "${KEY_HEX[$1]}" = e28098 ] || [ "${KEY_HEX[$1]}" = e28099 ]; }

# The first click of the run.
click_points 20 $(key 31)
expect_received "${KEY_HEX[31]}"
expect_target_focused

# lam-alef, [Shift] fatha, Arabic question mark, ampersand, a curly quote
# which types nothing [Shift], Space, the digit 1 and delete-back, Enter,
# beh, Tab.
click_points 20 $(key 43) $(at $SHIFT_AT) $(key 80) $(key 1) $(key 87) $(key 74) \
    $(at $SHIFT_AT) $(at $SPACE_AT) $(key 3) $(at $DELETE_AT) $(at $ENTER_AT) $(key 31) \
    $(at $TAB_AT)
expected=${KEY_HEX[31]}${KEY_HEX[43]}${KEY_HEX[80]}${KEY_HEX[1]}${KEY_HEX[87]}$(hex_of ' ')
expected+=0a${KEY_HEX[31]}$(hex_of '      ')
expect_received "$expected"
expect_target_focused

# 60 chained clicks on random keys of both layers, 20 ms apart, Shift
# clicked between where the layer changes.
seed=${STRESS_SEED:-$((RANDOM * 32768 + RANDOM))}
echo "typing: seed $seed (STRESS_SEED=$seed repeats it)"
RANDOM=$seed
clicks=() layer=base n=0
while [ "$n" -lt 60 ]; do
    k=$((RANDOM % 94 + 1))
    untypable $k && continue
    if [ "${KEY_LAYER[k]}" != "$layer" ]; then
        clicks+=($(at $SHIFT_AT))
        layer=${KEY_LAYER[k]}
        n=$((n + 1))
    fi
    clicks+=($(key $k))
    expected+=${KEY_HEX[k]}
    n=$((n + 1))
done
[ "$layer" = base ] || clicks+=($(at $SHIFT_AT))
click_points 20 "${clicks[@]}"
expect_received "$expected"
expect_target_focused

# A drag on the handle, below the keys, moves the keyboard and is remembered.
read -r _ _ width height < <(window_geometry "$KEYBOARD")
handle_x=$((KX + width / 2)) handle_y=$((KY + height - 8))
drag_through $handle_x $handle_y $((handle_x - 40)) $((handle_y - 5)) \
    $((handle_x - 80)) $((handle_y - 10))
moved() { [ "$(window_geometry "$KEYBOARD" | cut -d' ' -f1-2)" = "$((KX - 80)) $((KY - 10))" ]; }
wait_for moved || fail "the drag left the keyboard at $(window_geometry "$KEYBOARD")"
config="$XDG_CONFIG_HOME/arabic-keyboard/arabic-keyboard.conf"
remembered() { grep -qx "keyboardPlace=$((KX - 80)),$((KY - 10))" "$config" 2>/dev/null; }
wait_for remembered || fail "the place is not remembered: $(cat "$config" 2>&1)"
expect_target_focused

# Its close button, at the left end of the handle, ends the program.
keyboard_origin
click_points 20 $((KX + 14)) $((KY + height - 11))
status=0
wait_until 10 bash -c "! kill -0 $PROGRAM_PID 2>/dev/null" || fail "the close button did not end the program"
wait "$PROGRAM_PID" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
# Its session went with it.
one_session() { [ "$(sharing_sessions)" = 1 ]; }
wait_for one_session || fail "GNOME counts $(sharing_sessions) remote desktop sessions"
pass
