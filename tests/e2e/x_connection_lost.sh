#!/usr/bin/env bash
# The X connection goes away under the running program, first by the server
# dropping the client, then by the server dying: the program ends with an
# error message and an exit status, never with a signal or a core dump.
# With E2E_SUGGESTIONS=1 suggestions are on, and a word finished just before
# is on disk all the same, though the program waits a second before it
# writes what it learned.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"

end_connection() {
    case $1 in
    client) xkill -id "$(window_id "$KEYBOARD_TITLE")" >/dev/null ;;
    server) kill "$E2E_XVFB_PID" ;;
    esac
}

learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"
# Keys 31 and 32 (beh, lam) make a word of two letters.
word=$(printf "$(sed 's/../\\x&/g' <<<"${KEY_HEX[31]}${KEY_HEX[32]}")")
times_learned() {
    awk -F'\t' -v word="$word" 'NF == 2 && $2 == word { n = $1 } END { print n + 0 }' \
        "$learned" 2>/dev/null || echo 0
}

# The word and a space, then the connection ended before the program has
# written the word on its own. When it has (a slow machine), it is ended and
# the round begins again.
learned_word_kept() {
    local how=$1 before
    for _ in 1 2 3 4 5; do
        before=$(times_learned)
        start_program "$program" --suggestions
        keyboard_origin
        activate_keyboard
        click_at "${KEY_X[31]}" "${KEY_Y[31]}"
        click_at "${KEY_X[32]}" "${KEY_Y[32]}"
        click_at $SPACE_AT
        click_at $COPY_AT
        expect_clipboard_hex "${KEY_HEX[31]}${KEY_HEX[32]}20"
        if [ "$(times_learned)" -eq "$before" ]; then
            end_connection "$how"
            expect_clean_error_exit
            [ "$(times_learned)" -eq $((before + 1)) ] ||
                fail "the word was lost with the X connection ($how): $(cat "$learned" 2>&1)"
            return 0
        fi
        stop_program
    done
    fail "the program always wrote the word before the connection could be ended"
}

plain_keyboard_ends() {
    start_program "$program"
    keyboard_origin
    click_at "${KEY_X[31]}" "${KEY_Y[31]}"
    end_connection "$1"
    expect_clean_error_exit
}

program=$1
# The server drops the connection of the client that owns the keyboard, then
# the server itself dies.
for how in client server; do
    if [ "${E2E_SUGGESTIONS:-}" = 1 ]; then
        learned_word_kept "$how"
    else
        plain_keyboard_ends "$how"
    fi
done
pass
