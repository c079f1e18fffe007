# Helpers for the scripts that type into other programs; sourced after lib.sh
# and keys.sh. A target saves what it holds to $RECEIVED after every change
# (xterm: every byte its terminal receives, through a raw tty).

TARGETS_DIR="$(dirname "${BASH_SOURCE[0]}")/targets"
RECEIVED="$E2E_TMP/received"

# Screen points of a key and of a point in the keyboard's client area, and
# clicks at such points GAP milliseconds apart.
key() { echo "$((KX + KEY_X[$1])) $((KY + KEY_Y[$1]))"; }
at() { echo "$((KX + $1)) $((KY + $2))"; }
click_points() { "$(dirname "${BASH_SOURCE[0]}")/xtest_click.py" "$@"; }

# Sets TARGET_ID to the shown window of that title; false while there is none.
target_titled() {
    TARGET_ID=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$TARGET_ID" ]
}

# start_target qt | gtk | xterm: starts it (the Qt editor is $E2E_QT_EDITOR),
# waits for its window and gives it the focus. TARGET_ID is its window,
# TARGET_PID its process.
start_target() {
    local title
    rm -f "$RECEIVED"
    case $1 in
    qt)
        "$E2E_QT_EDITOR" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        title=qt-editor
        ;;
    gtk)
        # Debian's own Python: the GTK bindings are a Debian package.
        /usr/bin/python3 "$TARGETS_DIR/gtk_view.py" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        title=gtk-view
        ;;
    xterm)
        : >"$RECEIVED"
        xterm -T xterm-target -u8 -e sh -c 'stty raw -echo; exec cat >"$1"' sh "$RECEIVED" \
            >"$E2E_TMP/target.log" 2>&1 &
        title=xterm-target
        ;;
    *) fail "unknown target '$1'" ;;
    esac
    TARGET_PID=$!
    wait_for target_titled "$title" || fail "the $1 target never showed its window"
    # Over the keyboard's top half, so the keyboard must stay above it.
    xdotool windowsize --sync "$TARGET_ID" 500 200 windowmove --sync "$TARGET_ID" 150 200
    focus_target
}

# The program started typing into the focused window (with any options
# after it), and the target given the focus back from our text window, which
# takes it at start as it always does.
start_typing() {
    local program=$1
    shift
    start_program "$program" --type-into-focused-window "$@"
    trap 'kill $PROGRAM_PID $TARGET_PID 2>/dev/null || true' EXIT
    keyboard_origin
    focus_target
}

# The text the target must hold by now, hex.
expected=""
# Clicks every key of the layer (base or shift) 10 ms apart, Shift first and
# last for the shift layer, and waits until the target holds all they type
# after $expected.
type_layer() {
    local clicks=() k
    [ "$1" = base ] || clicks+=($(at $SHIFT_AT))
    for k in $(seq 94); do
        [ "${KEY_LAYER[k]}" = "$1" ] || continue
        clicks+=($(key $k))
        expected+=${KEY_HEX[k]}
    done
    [ "$1" = base ] || clicks+=($(at $SHIFT_AT))
    click_points 10 "${clicks[@]}"
    expect_received "$expected"
}

# The keyboard is kept above the window written in, and takes no focus.
expect_keyboard_above() {
    local keys stacking target
    keys=$(printf '0x%x' "$(window_id "$KEYBOARD_TITLE")")
    xprop -id "$keys" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        fail "the keyboard is not kept above: $(xprop -id "$keys" _NET_WM_STATE)"
    xprop -id "$keys" WM_HINTS | grep -q 'accepts input or input focus: False' ||
        fail "the keyboard accepts the focus: $(xprop -id "$keys" WM_HINTS)"
    stacking=" $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g') "
    target=$(printf '0x%x' "$TARGET_ID")
    case "${stacking%% $keys *} " in
    *" $target "*) ;;
    *) fail "the target $target is stacked above the keyboard $keys: $stacking" ;;
    esac
}

target_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$TARGET_ID" ]; }
focus_target() {
    xdotool windowactivate --sync "$TARGET_ID" 2>/dev/null || true
    wait_for target_active || fail "the target window did not get the focus"
}

expect_target_focused() {
    [ "$(xdotool getactivewindow)" = "$TARGET_ID" ] ||
        fail "the focus left the target for window $(xdotool getactivewindow)"
}

# What the target holds as hex, xterm's BackSpace byte (BS or DEL, by its
# settings) read as DEL.
received_hex() {
    [ -s "$RECEIVED" ] || return 0
    od -An -tx1 -v "$RECEIVED" | tr -d ' \n' | sed 's/\(..\)/\1 /g; s/\b08 /7f /g; s/ //g'
}
received_is() { [ "$(received_hex)" = "$1" ]; }
# Waits until the target holds exactly these bytes (hex).
expect_received() {
    wait_for received_is "$1" || fail "the target holds $(received_hex | cut -c1-300), expected ${1:0:300}"
}

# The X keyboard map, to compare before the program and after it.
keymap() { xmodmap -pke; }
keymap_is() { [ "$(keymap)" = "$1" ]; }
expect_keymap() {
    [ "$(keymap)" = "$1" ] || fail "the X keyboard map differs: $(diff <(echo "$1") <(keymap) | head)"
}

# Locks the keyboard in group N (0 for the first layout), as a layout switch
# does.
lock_group() {
    python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
x11.XkbLockGroup(display, 0x100, int(sys.argv[1]))  # XkbUseCoreKbd
x11.XSync(display, 0)
PY
}
