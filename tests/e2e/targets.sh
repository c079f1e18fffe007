# Helpers for the scripts that type into other programs; sourced after lib.sh
# and keys.sh. A target saves what it holds to $RECEIVED after every change
# (xterm: every byte its terminal receives, through a raw tty).

TARGETS_DIR="$(dirname "${BASH_SOURCE[0]}")/targets"
RECEIVED="$E2E_TMP/received"
# Centres of the buttons that are not keys, in the keyboard's client area.
SPACE_AT="216 132" ENTER_AT="388 92" BACK_AT="396 52" TAB_AT="36 76"

# Screen points of a key and of a point in the keyboard's client area, and
# clicks at such points GAP milliseconds apart.
key() { echo "$((KX + KEY_X[$1])) $((KY + KEY_Y[$1]))"; }
at() { echo "$((KX + $1)) $((KY + $2))"; }
click_points() { "$(dirname "${BASH_SOURCE[0]}")/xtest_click.py" "$@"; }

# start_target qt EDITOR | gtk | xterm: starts it, waits for its window and
# gives it the focus. TARGET_ID is its window, TARGET_PID its process.
start_target() {
    local title
    rm -f "$RECEIVED"
    case $1 in
    qt)
        "$2" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        title=qt-editor
        ;;
    gtk)
        /usr/bin/python3 "$TARGETS_DIR/gtk_view.py" "$RECEIVED" >"$E2E_TMP/target.log" 2>&1 &
        title=gtk-view
        ;;
    xterm)
        : >"$RECEIVED"
        xterm -T xterm-target -u8 -e sh -c 'stty raw -echo; exec cat >"$1"' sh "$RECEIVED" \
            >"$E2E_TMP/target.log" 2>&1 &
        title=xterm-target
        ;;
    esac
    TARGET_PID=$!
    TARGET_ID=$(xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
    # Where the window manager put it, it may cover the keyboard: over the
    # keyboard's top half, so the keyboard must stay above it.
    xdotool windowsize --sync "$TARGET_ID" 500 200 windowmove --sync "$TARGET_ID" 150 200
    focus_target
}

# The keyboard stays above the window written in.
expect_keyboard_above() {
    local keys stacking
    keys=$(printf '0x%x' "$(window_id "$KEYBOARD_TITLE")")
    xprop -id "$keys" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        fail "the keyboard is not kept above: $(xprop -id "$keys" _NET_WM_STATE)"
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    stacking=" $stacking "
    local below=${stacking%% $keys *} target
    target=$(printf '0x%x' "$TARGET_ID")
    case " $below " in
    *" $target "*) ;;
    *) fail "the target $target is stacked above the keyboard $keys: $stacking" ;;
    esac
}

focus_target() {
    xdotool windowactivate --sync "$TARGET_ID"
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$TARGET_ID" ] && return 0
        sleep 0.05
    done
    fail "the target window did not get the focus"
}

expect_target_focused() {
    [ "$(xdotool getactivewindow)" = "$TARGET_ID" ] ||
        fail "the focus left the target for window $(xdotool getactivewindow)"
}

received_hex() { if [ -s "$RECEIVED" ]; then od -An -tx1 -v "$RECEIVED" | tr -d ' \n'; fi; }

# Waits up to 20 s until the target holds exactly these bytes (hex). xterm's
# BackSpace byte (BS or DEL, by its settings) is read as DEL.
expect_received() {
    local got=""
    for _ in $(seq 200); do
        got=$(received_hex | sed 's/\(..\)/\1 /g; s/\b08 /7f /g; s/ //g')
        [ "$got" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the target holds ${got:0:200}, expected ${1:0:200}"
}

hex_of() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }

# The X keyboard map, to compare before the program and after it.
keymap() { xmodmap -pke; }
