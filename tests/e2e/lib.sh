# Helpers for the end-to-end scripts; sourced, run by with-xserver.sh.

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: ${0##*/}"; }

# Starts the program (with any options after it) in the background and waits
# until both of its windows are mapped. PROGRAM_PID is its process id.
start_program() {
    "$@" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    trap 'kill $PROGRAM_PID 2>/dev/null || true' EXIT
    window_id "لوحة المفاتيح العربية" >/dev/null
    window_id "النص يظهر هنا" >/dev/null
}

# The id of the program's mapped window with this title, waiting up to 10 s.
window_id() {
    local id
    for _ in $(seq 100); do
        # Compared in the shell: xdotool's own --name regex misreads Arabic.
        for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true); do
            [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no window titled '$1'"
}

# Client area of the window: x y width height, from xwininfo.
client_geometry() {
    xwininfo -id "$(window_id "$1")" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

expect_client_geometry() {
    local title=$1; shift
    local got
    got=$(client_geometry "$title")
    [ "$got" = "$*" ] || fail "'$title' client area is '$got', expected '$*'"
}

# The clipboard's text, byte for byte, as hex (so CR LF shows).
clipboard_hex() { xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n'; }

# Waits up to 5 s for the clipboard to hold exactly these bytes (hex).
expect_clipboard_hex() {
    for _ in $(seq 50); do
        [ "$(clipboard_hex 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "clipboard holds '$(clipboard_hex)', expected '$1'"
}
