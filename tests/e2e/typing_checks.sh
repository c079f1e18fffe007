# Helpers for the scripts that type into another program on a Wayland
# compositor with real pointer clicks, and the checks they all make; sourced
# after lib.sh and keys.sh. The script defines focused (the window with the
# focus as the compositor knows it, compared with TARGET_FOCUS) and
# focus_target (gives the target the focus, as the user's click into it
# would), and may say what its route cannot type (typable, untypable).

RECEIVED="$E2E_TMP/received"
TARGETS_DIR="$(dirname "${BASH_SOURCE[0]}")/targets"

# One pointer for the run, the command given, which answers "done" to each
# line. click_points GAP X Y ...: clicks at screen points GAP milliseconds
# apart; pointer press|move|release|drag X Y ...: a drag, as the pointer
# offers it.
start_pointer() { coproc POINTER { "$@"; }; }
pointer() {
    local answer=""
    echo "$*" >&"${POINTER[1]}"
    read -r -t 30 answer <&"${POINTER[0]}" && [ "$answer" = done ] ||
        fail "the pointer did not $1 ($answer)"
}
click_points() { pointer click "$@"; }
key() { echo "$((KX + KEY_X[$1])) $((KY + KEY_Y[$1]))"; }
at() { echo "$((KX + $1)) $((KY + $2))"; }

target_focused() { [ "$(focused)" = "$TARGET_FOCUS" ]; }
expect_target_focused() {
    target_focused || fail "the focus left the target for '$(focused)'"
}

received_hex() { [ -s "$RECEIVED" ] && od -An -tx1 -v "$RECEIVED" | tr -d ' \n' || true; }
received_is() { [ "$(received_hex)" = "$1" ]; }
expect_received() {
    wait_for received_is "$1" ||
        fail "the target holds $(received_hex | cut -c1-300), expected ${1:0:300}"
}

# start_target qt | xwayland | gtk FOCUS: the Qt editor on Wayland itself or
# through XWayland, or the GTK view on Wayland, which saves what it holds to
# $RECEIVED; waits until it has the focus, which the compositor tells as
# FOCUS. TARGET_PID is its process.
start_target() {
    rm -f "$RECEIVED"
    case $1 in
    qt | xwayland)
        QT_QPA_PLATFORM=$([ "$1" = qt ] && echo wayland || echo xcb) \
            "$E2E_QT_EDITOR" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        ;;
    gtk)
        GDK_BACKEND=wayland /usr/bin/python3 "$TARGETS_DIR/gtk_view.py" "$RECEIVED" \
            >"$E2E_TMP/target.log" 2>&1 &
        ;;
    *) fail "unknown target '$1'" ;;
    esac
    TARGET_PID=$! TARGET_FOCUS=$2
    wait_for target_focused || fail "the $1 target never had the focus: '$(focused)' has"
}

# Once the program runs (PROGRAM_PID): on XWayland, its keyboard window
# bypasses the compositor's window manager, so it never takes the focus. Our
# text window takes the focus at start, as it always does; the user then
# clicks into the program to write in. KEYBOARD is the keyboard window, KX
# KY its place.
target_focused_beside_keyboard() {
    trap 'kill $PROGRAM_PID $TARGET_PID $POINTER_PID 2>/dev/null || true' EXIT
    keyboard_origin
    KEYBOARD=$(window_id "$KEYBOARD_TITLE")
    xwininfo -id "$KEYBOARD" | grep -q 'Override Redirect State: yes' ||
        fail "the keyboard window is managed by the compositor, which would give it the focus"
    focus_target
    wait_for target_focused || fail "the target did not get the focus back: '$(focused)' has"
}

# What the route types of a text (hex in, hex out): all of it, unless the
# script says otherwise.
typable() { echo "$1"; }
# Whether key K types nothing at all here, so the chained clicks leave it
# out: none does, unless the script says otherwise.
untypable() { false; }

# The text the target must hold by now, hex.
expected=""

# The first click of the run.
check_first_click() {
    click_points 20 $(key 31)
    expected=$(typable "${KEY_HEX[31]}")
    expect_received "$expected"
    expect_target_focused
}

# lam-alef, [Shift] fatha, Arabic question mark, ampersand, the keys given
# (which type nothing here) [Shift], Space, the digit 1 and delete-back,
# Enter, beh, Tab.
check_sequence() {
    local k none=()
    for k in "$@"; do none+=($(key "$k")); done
    click_points 20 $(key 43) $(at $SHIFT_AT) $(key 80) $(key 1) $(key 87) "${none[@]}" \
        $(at $SHIFT_AT) $(at $SPACE_AT) $(key 3) $(at $DELETE_AT) $(at $ENTER_AT) $(key 31) \
        $(at $TAB_AT)
    expected+=$(typable "${KEY_HEX[43]}${KEY_HEX[80]}${KEY_HEX[1]}${KEY_HEX[87]}$(hex_of ' ')")
    expected+=0a$(typable "${KEY_HEX[31]}")$(hex_of '      ')
    expect_received "$expected"
    expect_target_focused
}

# 60 chained clicks on random keys of both layers, 20 ms apart, Shift
# clicked between where the layer changes.
check_chained_clicks() {
    local seed k clicks=() layer=base n=0 typed=""
    seed=${STRESS_SEED:-$((RANDOM * 32768 + RANDOM))}
    echo "typing: seed $seed (STRESS_SEED=$seed repeats it)"
    RANDOM=$seed
    while [ "$n" -lt 60 ]; do
        k=$((RANDOM % 94 + 1))
        untypable $k && continue
        if [ "${KEY_LAYER[k]}" != "$layer" ]; then
            clicks+=($(at $SHIFT_AT))
            layer=${KEY_LAYER[k]}
            n=$((n + 1))
        fi
        clicks+=($(key $k))
        typed+=${KEY_HEX[k]}
        n=$((n + 1))
    done
    [ "$layer" = base ] || clicks+=($(at $SHIFT_AT))
    click_points 20 "${clicks[@]}"
    expected+=$(typable "$typed")
    expect_received "$expected"
    expect_target_focused
}

# After a drag that left the keyboard's client area at X Y: the place is
# remembered, and the target kept the focus.
expect_place_remembered() {
    local config="$XDG_CONFIG_HOME/arabic-keyboard/arabic-keyboard.conf"
    remembered() { grep -qx "keyboardPlace=$1,$2" "$config" 2>/dev/null; }
    wait_for remembered "$1" "$2" || fail "the place is not remembered: $(cat "$config" 2>&1)"
    expect_target_focused
}

# The keys take clicks again where the keyboard now is.
check_click_after_move() {
    keyboard_origin
    click_points 20 $(key 31)
    expected+=$(typable "${KEY_HEX[31]}")
    expect_received "$expected"
    expect_target_focused
}

# The keyboard window's close button, at the left end of its handle (the
# window HEIGHT tall), ends the program, with status 0 when it is a child of
# this script's.
check_close_button() {
    local status=0
    keyboard_origin
    click_points 20 $((KX + 14)) $((KY + $1 - 11))
    wait_until 10 bash -c "! kill -0 $PROGRAM_PID 2>/dev/null" ||
        fail "the close button did not end the program"
    [ "${2:-}" != not-ours ] || return 0
    wait "$PROGRAM_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
