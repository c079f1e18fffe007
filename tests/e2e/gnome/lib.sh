# Helpers for the end-to-end scripts run by with-gnome.sh; sourced after
# lib.sh and keys.sh.

RECEIVED="$E2E_TMP/received"
TARGETS_DIR="$(dirname "${BASH_SOURCE[0]}")/../targets"

shell_eval() { /usr/bin/python3 "$E2E_SHELL" eval "$1"; }

# One pointer for the run, made before the program's own session.
# click_points GAP X Y ...: clicks at screen points GAP milliseconds apart;
# drag_through X Y ...: a drag.
start_pointer() {
    coproc POINTER { /usr/bin/python3 "$E2E_SHELL" pointer; }
}
pointer() {
    local answer
    echo "$*" >&"${POINTER[1]}"
    read -r -t 30 answer <&"${POINTER[0]}" && [ "$answer" = done ] ||
        fail "the pointer did not $1 ($answer)"
}
click_points() { pointer click "$@"; }
drag_through() { pointer drag "$@"; }
key() { echo "$((KX + KEY_X[$1])) $((KY + KEY_Y[$1]))"; }
at() { echo "$((KX + $1)) $((KY + $2))"; }

# The title of the window with the focus, as Mutter knows it.
focused() {
    shell_eval 'global.display.focus_window ? global.display.focus_window.get_title() : ""'
}
target_focused() { [ "$(focused)" = "$TARGET_TITLE" ]; }
expect_target_focused() {
    target_focused || fail "the focus left the target for '$(focused)'"
}
# As the user's click into it would: the target gets the focus.
focus_target() {
    shell_eval "global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_pid() === $TARGET_PID).activate(global.get_current_time())" >/dev/null
    wait_for target_focused || fail "the target did not get the focus: '$(focused)' has"
}

# The text of UTF-8 given as hex.
text_of_hex() {
    # shellcheck disable=SC2059
    printf "$(sed 's/../\\x&/g' <<<"$1")"
}
received_hex() { [ -s "$RECEIVED" ] && od -An -tx1 -v "$RECEIVED" | tr -d ' \n' || true; }
received_is() { [ "$(received_hex)" = "$1" ]; }
expect_received() {
    wait_for received_is "$1" ||
        fail "the target holds $(received_hex | cut -c1-300), expected ${1:0:300}"
}

# The target with the focus ($E2E_TARGET): qt or gtk on Wayland itself,
# xwayland (the Qt editor) through XWayland.
start_target() {
    rm -f "$RECEIVED"
    case ${E2E_TARGET:?} in
    qt | xwayland)
        QT_QPA_PLATFORM=$([ "$E2E_TARGET" = qt ] && echo wayland || echo xcb) \
            "$E2E_QT_EDITOR" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        TARGET_TITLE=qt-editor
        ;;
    gtk)
        GDK_BACKEND=wayland /usr/bin/python3 "$TARGETS_DIR/gtk_view.py" "$RECEIVED" \
            >"$E2E_TMP/target.log" 2>&1 &
        TARGET_TITLE=gtk-view
        ;;
    *) fail "unknown target '$E2E_TARGET'" ;;
    esac
    TARGET_PID=$!
    wait_for target_focused || fail "the $E2E_TARGET target never had the focus: '$(focused)' has"
}

# The program with --type-into-focused-window, on XWayland, its keyboard
# window bypassing the window manager; the target gets the focus back from
# our text window, which takes it at start as it always does.
start_typing() {
    start_program env "$1" --type-into-focused-window
    trap 'kill $PROGRAM_PID $TARGET_PID $POINTER_PID 2>/dev/null || true' EXIT
    keyboard_origin
    KEYBOARD=$(window_id "$KEYBOARD_TITLE")
    xwininfo -id "$KEYBOARD" | grep -q 'Override Redirect State: yes' ||
        fail "the keyboard window is managed by the window manager, which would give it the focus"
    focus_target
}

# How many remote desktop sessions GNOME's screen-sharing indicator counts.
sharing_sessions() { shell_eval 'Main.panel.statusArea.screenSharing._handles.size'; }

# The characters the program said at start it cannot type, from its log
# (its notice names them one by one, a mark on a dotted circle).
told_untypable() {
    sed -n 's/.*تعذّرت كتابة هذه الحروف في النافذة النشطة: //p' "$E2E_TMP/program.log" |
        head -n 1 | sed 's/[ ◌]//g'
}
