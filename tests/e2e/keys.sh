# Helpers for end-to-end scripts that click the keyboard; sourced after
# lib.sh. The keys come from tests/robust/keys.tsv, the user's view of them,
# so a script computes the text its clicks must produce on its own.

KEYS_TSV="$(dirname "${BASH_SOURCE[0]}")/../robust/keys.tsv"
KEYBOARD_TITLE="لوحة المفاتيح العربية"
TEXT_TITLE="النص يظهر هنا"
ABOUT_TITLE="عن البرنامج"

# KEY_LAYER[i] (base/shift), KEY_X[i] KEY_Y[i] (centre in the client area,
# pixels) and KEY_HEX[i] (what key i types, UTF-8 as hex).
load_keys() {
    local index layer left top codes cp hex
    KEY_LAYER=() KEY_X=() KEY_Y=() KEY_HEX=()
    while IFS=$'\t' read -r index layer left top codes; do
        [[ "$index" == \#* ]] && continue
        hex=""
        for cp in $codes; do
            [ "$cp" = "-" ] || hex+=$(printf "\\u$cp" | od -An -tx1 | tr -d ' \n')
        done
        KEY_LAYER[index]=$layer
        # The panels stand at 240, -120 in the window; a key is 375 square.
        KEY_X[index]=$(((240 + left) / 15 + 12))
        KEY_Y[index]=$(((top - 120) / 15 + 12))
        KEY_HEX[index]=$hex
    done <"$KEYS_TSV"
    [ "${#KEY_HEX[@]}" -eq 94 ] || fail "keys.tsv holds ${#KEY_HEX[@]} keys"
}

# Screen position of the keyboard window's client area: sets KX, KY.
keyboard_origin() { read -r KX KY _ _ < <(client_geometry "$KEYBOARD_TITLE"); }

# xdotool arguments that click at a point of the keyboard's client area:
# seven words. xdotool's own "click" loses clicks when chained, even against a
# bare Qt window; press and release do not.
click_args() { echo "mousemove $((KX + $1)) $((KY + $2)) mousedown 1 mouseup 1"; }

# Centres of the buttons that are not keys, in the client area.
SHIFT_AT="48 108" COPY_AT="36 172" CLEAR_AT="98 172" ABOUT_AT="412 172"

click_at() { xdotool $(click_args $1 $2); }

# The window manager keeps the first click on a window without the focus for
# itself: clicks on the keyboard's bare surface until it is the active window.
activate_keyboard() {
    local keyboard
    keyboard=$(window_id "$KEYBOARD_TITLE")
    for _ in $(seq 100); do
        click_at 2 190
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$keyboard" ] && return 0
        sleep 0.1
    done
    fail "the keyboard window never became active"
}

# Waits until the clipboard holds exactly these bytes (hex), up to 10 s or
# the seconds given.
expect_clipboard() {
    local got=""
    for _ in $(seq $((${2:-10} * 10))); do
        got=$(clipboard_hex 2>/dev/null || true)
        [ "$got" = "$1" ] && return 0
        sleep 0.1
    done
    fail "clipboard holds ${#got} hex digits, expected ${#1}: ${got:0:80}... vs ${1:0:80}..."
}

# True while the program has a mapped window with this title.
window_shown() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
    done
    return 1
}

wait_gone() {
    for _ in $(seq 100); do
        window_shown "$1" || return 0
        sleep 0.1
    done
    fail "window '$1' is still shown"
}

# The window manager's close, as the close box sends it.
wm_close() { wmctrl -ic "$(window_id "$1")"; wait_gone "$1"; }
