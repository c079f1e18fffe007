#!/usr/bin/env bash
# Starting with the session: "التشغيل مع بدء الجلسة" in the keyboard's menu
# writes the XDG autostart entry, named as the installed desktop entry and
# valid as one, and takes it away again; at the next login the session starts
# the program from it, wherever the program lies, with the choices the user
# made in the menu.
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/lib.sh"
entry="$XDG_CONFIG_HOME/autostart/${ARABICKB_APP_ID:?}.desktop"
# The session reads the user's entries only, not this machine's.
export XDG_CONFIG_DIRS="$E2E_TMP/xdg"

# A place whose name the Exec line must quote.
place="$E2E_TMP/my tools \$HOME \"x\""
mkdir -p "$place"
cp "$1" "$place/arabic-keyboard"
program="$place/arabic-keyboard"

keyboard_height() { client_geometry "$KEYBOARD_TITLE" | cut -d' ' -f4; }
# The menu's entry N from the top, by the keyboard.
choose_entry() {
    open_menu_at $MARGIN_AT
    xdotool $(printf 'key Down %.0s' $(seq "$1")) key Return
    wait_for menu_gone || fail "the menu stayed open"
}
# The fifth: "التشغيل مع بدء الجلسة", after typing into other windows, the
# suggestions, forgetting their words and repeating delete-back.
choose_start_with_session() { choose_entry 5; }

start_program "$program"
keyboard_origin
activate_keyboard
plain_height=$(keyboard_height)
[ ! -e "$entry" ] || fail "an autostart entry before any choice"

choose_start_with_session
wait_for test -f "$entry" || fail "no autostart entry at $entry"
desktop-file-validate "$entry" || fail "the autostart entry is no valid desktop entry"
choose_start_with_session
wait_for test ! -e "$entry" || fail "the autostart entry stayed"
choose_start_with_session
wait_for test -f "$entry" || fail "no autostart entry the second time"

# A remembered choice: suggestions, which make the keyboard taller. The
# menu is gone a moment before its choice is carried out: the program ends
# only once it has been.
choose_entry 2
keyboard_taller() { [ "$(keyboard_height)" -gt "$plain_height" ]; }
wait_for keyboard_taller || fail "the menu did not turn the suggestions on"
stop_program

# The next login.
/usr/bin/python3 "$(dirname "$0")/session_autostart.py" "$E2E_TMP/started" \
    >"$E2E_TMP/session.log" 2>&1 || fail "the session: $(cat "$E2E_TMP/session.log")"
started=$(cat "$E2E_TMP/started")
[ "$(wc -l <<<"$started")" -eq 1 ] || fail "the session started '$started'"
PROGRAM_PID=$started
trap 'kill $PROGRAM_PID 2>/dev/null || true' EXIT
window_id "$KEYBOARD_TITLE" >/dev/null
window_id "$TEXT_TITLE" >/dev/null
[ "$(readlink "/proc/$PROGRAM_PID/exe")" = "$program" ] ||
    fail "the session started $(readlink "/proc/$PROGRAM_PID/exe")"
wait_for keyboard_taller || fail "started by the session, the keyboard has no suggestions"
kill "$PROGRAM_PID"
pass
