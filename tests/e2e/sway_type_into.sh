#!/usr/bin/env bash
# Typing into another program on sway (wlroots), headless, with real pointer
# clicks: the program started in a Wayland session with
# --type-into-focused-window runs on XWayland, its keyboard window above the
# target and never taking the focus, and types through a virtual keyboard of
# its own. The target ($E2E_TARGET: a Qt or a GTK editor on Wayland itself,
# qt or gtk, or a Qt editor on XWayland, xwayland, which the compositor
# raises above the keyboard in the X server's stacking whenever it gives it
# the focus) receives exactly the code points of the clicked keys, the first
# click of the run included, and 60 chained clicks 20 ms apart on keys of both
# layers arrive complete and in order; the target keeps the focus
# throughout. The keyboard moves by a drag on its handle, remembers the
# place, and its close button ends the program.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/typing_checks.sh"
program=$1 target=${E2E_TARGET:?}
[ -x "${E2E_WL_CLICK:-}" ] || fail "E2E_WL_CLICK does not name the wl-click program"

# One virtual pointer for the run.
start_pointer "$E2E_WL_CLICK" 1280 800

# The focused window as sway knows it: "app_id title" of the focused node.
focused() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("app_id") or "", node.get("name") or "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
focus_target() { swaymsg "[pid=$TARGET_PID] focus" >/dev/null; }

declare -A focus_of=([qt]="e2e-qt-editor qt-editor" [xwayland]=" qt-editor" [gtk]="gtk_view.py gtk-view")
start_target "$target" "${focus_of[$target]:-}"

# Its debug messages tell when a drag's cover over the screen is in place.
start_program env QT_LOGGING_RULES=arabickb.app.debug=true "$program" --type-into-focused-window
target_focused_beside_keyboard

check_first_click
check_sequence
check_chained_clicks

# Above the target: the screen shows the key's own face there. The pointer
# is drawn on the screen too, below and right of its tip: left on the key
# above (the last of the random clicks, at times), it covers the corner
# looked at, so it goes to the key's own middle first.
load_rects
read -r x y _ _ <<<"${RECT[CmdKeylarg_31]}"
pointer move $(key 31)
face_shown() {
    face=$(grim -g "$((KX + x + 3)),$((KY + y + 3)) 1x1" -t ppm - | tail -c 3 | od -An -tu1 | xargs)
    [ "$face" = "0 192 192" ]
}
face_shown || fail "the screen shows $face where key 31's face is: the keyboard is not above"

# A drag on the handle, below the keys, moves the keyboard with the pointer
# at every step: down and out of where it stood, over the target, back up;
# the place it is left at is remembered. sway gives a window that bypasses
# its window manager nothing of the pointer once it is over another: a cover
# of the compositor's takes the pointer for the drag, a few milliseconds
# after the press (a hand is slower).
read -r _ _ width height < <(window_geometry "$KEYBOARD")
handle_x=$((KX + width / 2)) handle_y=$((KY + height - 8))
pointer press $handle_x $handle_y
covered() { grep -q "the drag's cover is in place" "$E2E_TMP/program.log"; }
wait_for covered || fail "no cover over the screen for the drag: $(cat "$E2E_TMP/program.log")"
for step in "30 40" "-60 90" "-120 150" "-80 -10"; do
    read -r dx dy <<<"$step"
    pointer move $((handle_x + dx)) $((handle_y + dy))
    followed() { [ "$(window_geometry "$KEYBOARD" | cut -d' ' -f1-2)" = "$((KX + dx)) $((KY + dy))" ]; }
    wait_for followed || fail "with the pointer at $step from where the drag began, the keyboard is at $(window_geometry "$KEYBOARD")"
done
pointer release $((handle_x + dx)) $((handle_y + dy))
expect_place_remembered $((KX + dx)) $((KY + dy))
check_click_after_move
check_close_button "$height"
pass
