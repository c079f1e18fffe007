# Helpers for the end-to-end scripts run by with-gnome.sh; sourced first, it
# sources lib.sh, keys.sh and typing_checks.sh itself.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../keys.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../typing_checks.sh"

shell_eval() { /usr/bin/python3 "$E2E_SHELL" eval "$1"; }

# drag_through X Y ...: a drag with the run's pointer.
drag_through() { pointer drag "$@"; }

# The title of the window with the focus, as Mutter knows it.
focused() {
    shell_eval 'global.display.focus_window ? global.display.focus_window.get_title() : ""'
}
# As the user's click into it would: the target gets the focus.
focus_target() {
    shell_eval "global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_pid() === $TARGET_PID).activate(global.get_current_time())" >/dev/null
}

# The text of UTF-8 given as hex.
text_of_hex() {
    # shellcheck disable=SC2059
    printf "$(sed 's/../\\x&/g' <<<"$1")"
}

# One pointer for the run, made before the program's own session; the target
# with the focus ($E2E_TARGET: qt or gtk on Wayland itself, xwayland the Qt
# editor through XWayland); then the program with --type-into-focused-window
# on XWayland, the target given the focus back.
start_typing() {
    start_pointer /usr/bin/python3 "$E2E_SHELL" pointer
    start_target "${E2E_TARGET:?}" "$([ "$E2E_TARGET" = gtk ] && echo gtk-view || echo qt-editor)"
    load_keys
    start_program env "$1" --type-into-focused-window
    target_focused_beside_keyboard
}

# How many remote desktop sessions GNOME's screen-sharing indicator counts.
sharing_sessions() { shell_eval 'Main.panel.statusArea.screenSharing._handles.size'; }

# The characters the program said at start it cannot type, from its log
# (its notice names them one by one, a mark on a dotted circle).
told_untypable() {
    sed -n 's/.*تعذّرت كتابة هذه الحروف في النافذة النشطة: //p' "$E2E_TMP/program.log" |
        head -n 1 | sed 's/[ ◌]//g'
}
