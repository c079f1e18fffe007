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
. "$(dirname "$0")/gnome/lib.sh"
start_typing "$1"
# Its own session, next to the pointer's, shown by GNOME's indicator.
[ "$(sharing_sessions)" = 2 ] || fail "GNOME counts $(sharing_sessions) remote desktop sessions"
# The Arabic source lacks the curly quotes and the Persian digits, and
# nothing else of the keys.
[ "$(told_untypable)" = "’‘۰۱۲۳۴۵۶۷۸۹" ] ||
    { cat "$E2E_TMP/program.log" >&2; fail "the program told '$(told_untypable)' as untypable"; }
untypable() { [ "${KEY_HEX[$1]}" = e28098 ] || [ "${KEY_HEX[$1]}" = e28099 ]; }

check_first_click
# A curly quote, which types nothing.
check_sequence 74
check_chained_clicks

# A drag on the handle, below the keys, moves the keyboard and is remembered.
read -r _ _ width height < <(window_geometry "$KEYBOARD")
handle_x=$((KX + width / 2)) handle_y=$((KY + height - 8))
drag_through $handle_x $handle_y $((handle_x - 40)) $((handle_y - 5)) \
    $((handle_x - 80)) $((handle_y - 10))
moved() { [ "$(window_geometry "$KEYBOARD" | cut -d' ' -f1-2)" = "$((KX - 80)) $((KY - 10))" ]; }
wait_for moved || fail "the drag left the keyboard at $(window_geometry "$KEYBOARD")"
expect_place_remembered $((KX - 80)) $((KY - 10))
check_close_button "$height"
# Its session went with it.
one_session() { [ "$(sharing_sessions)" = 1 ]; }
wait_for one_session || fail "GNOME counts $(sharing_sessions) remote desktop sessions"
pass
