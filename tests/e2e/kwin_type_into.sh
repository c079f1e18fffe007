#!/usr/bin/env bash
# Typing into another program on KDE Plasma (KWin), headless, with real
# pointer clicks through KWin's fake input: the program started in a Wayland
# session with --type-into-focused-window runs on XWayland, its keyboard
# window above the target and never taking the focus, and types through
# KWin's fake input, which the program's own desktop file asks for (E2E_GRANT
# and E2E_TYPING_ENTRY of with-kwin.sh). The
# target ($E2E_TARGET: a Qt or a GTK editor, qt or gtk, on Wayland itself)
# receives exactly the code points of the clicked keys that the layout in use
# has (of $E2E_LAYOUTS, the last, chosen before the program starts), the
# first click of the run included, and
# 60 chained clicks 20 ms apart on keys of both layers arrive complete and in
# order; the target keeps the focus throughout. With E2E_DIGITS the digit
# keys type that system's digits. The program tells which
# characters of its keys the layout lacks. The keyboard moves by a drag on
# its handle, remembers the place, and its close button ends the program.
# With E2E_INPUT_METHOD (the program), KWin starts the program as its input
# method instead, which commits any character whole into the target: every
# code point of the clicked keys arrives, whatever the layout.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/keys.sh"
. "$(dirname "$0")/typing_checks.sh"
program=$1 target=${E2E_TARGET:?} layouts=${E2E_LAYOUTS:-ara}
layout=${layouts##*,}
[ -x "${E2E_WL_CLICK:-}" ] || fail "E2E_WL_CLICK does not name the wl-click program"
[ -x "${E2E_LAYOUT_CHARS:-}" ] || fail "E2E_LAYOUT_CHARS does not name the layout-chars program"

# Runs a JavaScript expression inside KWin and prints its value: a KWin
# script prints it to KWin's output under a mark of its own.
kwin_eval() {
    local mark file
    mark="e2e-$(date +%s%N)"
    file="$E2E_TMP/$mark.js"
    printf 'print("%s " + (%s));\n' "$mark" "$1" >"$file"
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
        "$file" "$mark" >/dev/null
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null
    wait_for grep -q "^js: $mark " "$KWIN_LOG" || fail "KWin ran no script"
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.unloadScript \
        "$mark" >/dev/null
    sed -n "s/^js: $mark //p" "$KWIN_LOG"
}

# The active window as KWin knows it: "resource-class caption".
focused() {
    kwin_eval 'workspace.activeClient ? workspace.activeClient.resourceClass + " " +
        workspace.activeClient.caption : "none"' | tr -d '\n'
}
# As the user's click into it would: the target gets the focus.
focus_target() {
    kwin_eval "(function () { var all = workspace.clientList(); for (var i = 0; i < all.length; ++i)
    if (all[i].pid == $TARGET_PID) workspace.activeClient = all[i]; return 1; })()" >/dev/null
}

# One pointer for the run.
start_pointer "$E2E_WL_CLICK" 1280 800

# What the route types of a text (hex in, hex out).
input_method=${E2E_INPUT_METHOD:-}
typable() {
    if [ -n "$input_method" ]; then echo "$1"; else "$E2E_LAYOUT_CHARS" "$layout" "$1"; fi
}

load_keys
load_digits
options=(--type-into-focused-window)
if [ -n "${E2E_DIGITS:-}" ]; then
    digits=${DIGITS_HEX[$E2E_DIGITS]:-}
    [ -n "$digits" ] || fail "no digits of '$E2E_DIGITS' known here"
    options+=(--digits "$E2E_DIGITS")
    # Keys 3 to 12, ten digits of one length each.
    width=$((${#digits} / 10))
    for i in $(seq 0 9); do KEY_HEX[$((i + 3))]=${digits:$((i * width)):$width}; done
fi
declare -A focus_of=([qt]="e2e-qt-editor qt-editor" [gtk]="gtk_view.py gtk-view")
start_target "$target" "${focus_of[$target]:-}"
# It covers the whole screen, so that every click on the keyboard shows it
# above.
kwin_eval "workspace.activeClient.setMaximize(true, true)" >/dev/null

# The layout in use is the last: the user switched to it.
last=$(tr -cd , <<<"$layouts" | wc -c)
if [ "$last" -gt 0 ]; then
    gdbus call --session -d org.kde.keyboard -o /Layouts -m org.kde.KeyboardLayouts.setLayout \
        "$last" >/dev/null
    in_use() { gdbus call --session -d org.kde.keyboard -o /Layouts \
        -m org.kde.KeyboardLayouts.getLayout | grep -qx "(uint32 $last,)"; }
    wait_for in_use || fail "KWin did not switch to layout $last"
fi
if [ -n "$input_method" ]; then
    # KWin started it with itself, and keeps its output.
    started() { PROGRAM_PID=$(pgrep -P "$KWIN_PID" -x arabic-keyboard); }
    wait_for started || fail "KWin did not start the program as its input method"
    PROGRAM_LOG=$KWIN_LOG
else
    start_program env "$program" "${options[@]}"
    PROGRAM_LOG=$E2E_TMP/program.log
fi
target_focused_beside_keyboard
if [ -n "$input_method" ]; then
    # KWin has handed its text field to the input method, as once the user
    # has clicked into it.
    im_active() { gdbus call --session -d org.kde.KWin -o /VirtualKeyboard \
        -m org.freedesktop.DBus.Properties.Get org.kde.kwin.VirtualKeyboard active |
        grep -q true; }
    wait_for im_active || fail "KWin did not activate its input method for the target"
fi

# What the keys type that the layout lacks, each once, as the program tells.
every=$(for k in $(seq 94); do printf '%s' "${KEY_HEX[k]}"; done)
every+=${DIGITS_HEX[arabic-indic]}${DIGITS_HEX[persian]}
lacking=""
[ -n "$input_method" ] || lacking=$("$E2E_LAYOUT_CHARS" --lacking "$layout" "$every")
# The notice's characters, the first time it is shown: after its words,
# each alone, a lone mark on a dotted circle.
told() {
    local notice="تعذّرت كتابة هذه الحروف في النافذة النشطة: "
    grep -m1 -F "$notice" "$PROGRAM_LOG" | sed "s/.*$notice//; s/◌//g" | tr -d ' \n' | hex_stream
}
# The characters of a text, each once, in code point order (hex in and out).
as_set() {
    /usr/bin/python3 -c 'import sys
print("".join(sorted(set(bytes.fromhex(sys.argv[1]).decode()))).encode().hex())' "$1"
}
[ "$(as_set "$(told)")" = "$(as_set "$lacking")" ] ||
    fail "the program tells it cannot type '$(told)', the layout lacks '$lacking' (hex)"
# And what the user can do about it.
[ -z "$lacking" ] || grep -q 'أضف التخطيط العربي في إعدادات النظام' "$PROGRAM_LOG" ||
    fail "the program does not say how to type them"

# Part of the test's own sequence must come through to show delete-back.
[ "$(typable "${KEY_HEX[3]}")" = "${KEY_HEX[3]}" ] || fail "layout $layout lacks key 3's character"

check_first_click
check_sequence
check_chained_clicks

# The quotation marks, which no Arabic layout has: typed only as the input
# method.
clicks=() typed=""
for k in $(seq 94); do
    case ${KEY_HEX[k]} in
    e28098 | e28099) clicks+=($(key $k)) typed+=${KEY_HEX[k]} ;;
    esac
done
[ "${#typed}" -eq 12 ] || fail "the layout has no keys for ‘ and ’"
for k in $(seq 94); do [ "${KEY_HEX[k]}" = e28098 ] && shift_for_quotes=${KEY_LAYER[k]}; done
if [ "$shift_for_quotes" = shift ]; then clicks=($(at $SHIFT_AT) "${clicks[@]}" $(at $SHIFT_AT)); fi
click_points 20 "${clicks[@]}"
expected+=$(typable "$typed")
expect_received "$expected"

# Every digit key, 1 to 0.
clicks=()
for k in $(seq 3 12); do clicks+=($(key $k)); done
click_points 20 "${clicks[@]}"
expected+=$(typable "$(for k in $(seq 3 12); do printf '%s' "${KEY_HEX[k]}"; done)")
expect_received "$expected"

# A drag on the handle, below the keys, moves the keyboard with the pointer
# at every step: down and out of where it stood, over the target, back up;
# the place it is left at is remembered.
read -r _ _ width height < <(window_geometry "$KEYBOARD")
handle_x=$((KX + width / 2)) handle_y=$((KY + height - 8))
# KWin learns where a window of XWayland's went only once XWayland tells it:
# a motion that comes first is placed by where the window was, and the
# keyboard follows the next, as a hand that goes on moving gives it.
pointer press $handle_x $handle_y
for step in "30 40" "-60 90" "-120 150" "-80 -10"; do
    read -r dx dy <<<"$step"
    x=$((handle_x + dx)) y=$((handle_y + dy))
    pointer move $x $y
    followed() {
        [ "$(window_geometry "$KEYBOARD" | cut -d' ' -f1-2)" = "$((KX + dx)) $((KY + dy))" ] && return
        pointer move $((x + 1)) $y $x $y
        return 1
    }
    wait_for followed || fail "with the pointer at $step from where the drag began, the keyboard is at $(window_geometry "$KEYBOARD")"
done
pointer release $((handle_x + dx)) $((handle_y + dy))
expect_place_remembered $((KX + dx)) $((KY + dy))
check_click_after_move
check_close_button "$height" ${input_method:+not-ours}
pass
