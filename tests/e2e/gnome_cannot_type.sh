#!/usr/bin/env bash
# Typing into another program on GNOME with a Latin input source in force
# ($E2E_SOURCE=us), which types no Arabic letter: the program says at start
# which characters it cannot type and that the user can add the Arabic input
# source; a click on an Arabic letter types nothing in the target, never
# another character, and is told; a sign the source has types. Once the user
# has switched to the Arabic source, the same key types its letter, without
# the program being started again. Sharing stopped from GNOME's indicator,
# the program says its keys no longer reach other programs.
set -euo pipefail
. "$(dirname "$0")/gnome/lib.sh"
start_typing "$1"
told=$(told_untypable)
# beh, lam-alef's two letters, fatha.
for k in 31 43 80; do
    text=$(text_of_hex "${KEY_HEX[k]}")
    for ((i = 0; i < ${#text}; i++)); do
        [[ $told == *"${text:i:1}"* ]] ||
            fail "the program did not tell that it cannot type '${text:i:1}': '$told'"
    done
done
grep -q 'أضف مصدر الإدخال العربي' "$E2E_TMP/program.log" ||
    { cat "$E2E_TMP/program.log" >&2; fail "the program did not say what the user can do"; }
# "(" is on the shift layer, and on the Latin source with Shift.
[ "${KEY_HEX[85]}" = "$(hex_of '(')" ] || fail "key 85 no longer types '('"

# beh, then [Shift] "(" [Shift]: only the parenthesis arrives.
click_points 20 $(key 31) $(at $SHIFT_AT) $(key 85) $(at $SHIFT_AT)
expect_received "$(hex_of '(')"
expect_target_focused
told_at_click() { grep -q "تعذّرت كتابة هذه الحروف في النافذة النشطة: $1\$" "$E2E_TMP/program.log"; }
wait_for told_at_click "$(text_of_hex "${KEY_HEX[31]}")" ||
    { cat "$E2E_TMP/program.log" >&2; fail "the click on beh was not told"; }

# The user switches to the Arabic source.
gsettings set org.gnome.desktop.input-sources sources "[('xkb', 'ara')]"
arabic_in_force() {
    [ "$(shell_eval 'imports.ui.status.keyboard.getInputSourceManager().currentSource.id')" = ara ]
}
wait_for arabic_in_force || fail "GNOME Shell did not switch to the Arabic source"
click_points 20 $(key 31)
expect_received "$(hex_of '(')${KEY_HEX[31]}"
expect_target_focused

# The user stops the sharing from GNOME's indicator, which ends every
# session: the program says that its keys no longer reach other programs.
shell_eval 'Main.panel.statusArea.screenSharing._stopSharing()' >/dev/null
told_closed() { grep -q 'GNOME closed the remote desktop session' "$E2E_TMP/program.log"; }
wait_for told_closed || { cat "$E2E_TMP/program.log" >&2; fail "the program did not tell of the end"; }
kill -0 "$PROGRAM_PID" || fail "the program died with its session"
pass
