#!/usr/bin/env bash
# Suggestions while typing into another program (the Qt editor target): the
# strip follows what the keys typed there, delete-back included; choosing a
# word types the rest of it and a space there, the target keeps the focus,
# and the word is not learned, while a word written in our own text window
# in the same run is. A click of the user's own into the target makes the
# words offered for the letters before it stale: none are offered, and the
# strip types nothing, until the keys end that word.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/targets.sh"
program=$1
learned="$XDG_DATA_HOME/arabic-keyboard/learned-words.txt"

start_program "$program" --type-into-focused-window --suggestions
trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
read -r KX KY w h < <(client_geometry "$KEYBOARD_TITLE")
# Our text window has the focus at the start: once a word chosen there is
# written, the word lists are read (and that word is learned).
wait_for_suggestions $((w - 50)) $((h - 15))

# The first word's place on the strip: its colours, as many as its text's
# edges bring, or the few of a bare button.
first_word() { echo "$((KX + w - 80)) $((KY + h - 22))"; }
strip_colours() {
    local x y
    read -r x y < <(first_word)
    import -window root -crop "60x14+$x+$y" -format %k info:
}
strip_bare() { [ "$(strip_colours)" -le "$bare_colours" ]; }
strip_offers() { ! strip_bare; }
# Our empty text window is offered the likeliest first words; once the target
# has the focus, with nothing typed there yet, the strip turns bare.
offered_colours=$(strip_colours)
start_target qt
fewer_colours() { [ "$(strip_colours)" -lt "$offered_colours" ]; }
wait_for fewer_colours || fail "the strip kept our own text window's words once the target had the focus"
bare_colours=$(strip_colours)
# khah, lam-alef, beh, delete-back: "خلا", whose most common word is "خلال".
click_points 10 $(key 24) $(key 43) $(key 31) $(at $DELETE_AT)
expect_received "$(hex_of 'خلا')"
click_points 10 $(at $((w - 50)) $((h - 15)))
expect_received "$(hex_of 'خلال ')"
expect_target_focused

click_points 10 $(key 24) $(key 43)
expect_received "$(hex_of 'خلال خلا')"
wait_for strip_offers || fail "the strip offers nothing for a word typed there"
# In the target's text, at its left where the keyboard leaves it bare: the
# caret goes to the end of the right-to-left line, as after the keys.
read -r tx ty tw th < <(window_geometry "$TARGET_ID")
px=$((tx + 10)) py=$((ty + th - 10))
if [ "$px" -ge "$KX" ] && [ "$px" -lt "$((KX + w))" ] && [ "$py" -ge "$KY" ] && [ "$py" -lt "$((KY + h))" ]; then
    fail "the keyboard $KX $KY $w $h covers the target's $px $py"
fi
xdotool mousemove "$px" "$py" click 1
wait_for strip_bare || fail "the strip still offers words for the letters before the click"
click_points 10 $(at $((w - 50)) $((h - 15))) $(at $SPACE_AT)
expect_received "$(hex_of 'خلال خلا ')"
# The space ended that word: the strip follows the next one again.
click_points 10 $(key 24) $(key 43)
expect_received "$(hex_of 'خلال خلا خلا')"
click_points 10 $(at $((w - 50)) $((h - 15)))
expect_received "$(hex_of 'خلال خلا خلال ')"

wm_close "$KEYBOARD_TITLE"
status=0
wait "$PROGRAM_PID" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
[ -s "$learned" ] || fail "nothing was learned from our own text window"
if grep -q 'خلال' "$learned"; then
    fail "a word typed into another program was learned: $(cat "$learned")"
fi
pass
