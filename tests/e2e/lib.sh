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
client_geometry() { window_geometry "$(window_id "$1")"; }
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

expect_client_geometry() {
    local title=$1; shift
    local got
    got=$(client_geometry "$title")
    [ "$got" = "$*" ] || fail "'$title' client area is '$got', expected '$*'"
}

# Standard input as hex, every byte (od would fold repeated lines into "*").
hex_stream() { od -An -tx1 -v | tr -d ' \n'; }
# The text as UTF-8 in hex.
hex_of() { printf '%s' "$1" | hex_stream; }

# The clipboard's text, byte for byte, as hex (so CR LF shows).
clipboard_hex() { xclip -o -selection clipboard | hex_stream; }

# Runs the command every tenth of a second until it succeeds, for up to the
# seconds given; false if it never does.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# The same for up to 10 s.
wait_for() { wait_until 10 "$@"; }

# Waits until the window manager has dealt with every event before this call:
# it handles its events in order, so once it has answered a request sent
# now (one workspace more, then one fewer) it has handled those too.
workspaces_are() { [ "$(xdotool get_num_desktops 2>/dev/null)" = "$1" ]; }
wm_caught_up() {
    local n
    n=$(xdotool get_num_desktops)
    xdotool set_num_desktops $((n + 1))
    wait_for workspaces_are $((n + 1)) || fail "the window manager added no workspace"
    xdotool set_num_desktops "$n"
    wait_for workspaces_are "$n" || fail "the window manager removed no workspace"
}

# Waits until the clipboard holds exactly these bytes (hex), up to 10 s or
# the seconds given.
expect_clipboard_hex() {
    local got=""
    for _ in $(seq $((${2:-10} * 10))); do
        got=$(clipboard_hex 2>/dev/null || true)
        [ "$got" = "$1" ] && return 0
        sleep 0.1
    done
    fail "clipboard holds ${#got} hex digits, expected ${#1}: ${got:0:80}... vs ${1:0:80}..."
}

# Ends the program started by start_program and waits for it to go.
stop_program() {
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
}

# Waits up to 10 s for the program to end after its X connection went away:
# with an error message and an exit status, never a signal or a core dump.
expect_clean_error_exit() {
    local rc=0 log
    wait_until 10 bash -c "! kill -0 $PROGRAM_PID 2>/dev/null" ||
        fail "the program still runs without its X server"
    wait "$PROGRAM_PID" || rc=$?
    log=$(cat "$E2E_TMP/program.log")
    echo "exit status $rc; said: $log"
    [ "$rc" -ne 0 ] || fail "the program exited as if nothing happened"
    [ "$rc" -lt 128 ] || fail "the program died of signal $((rc - 128))"
    [ -n "$log" ] || fail "the program gave no error message"
    if grep -qiE 'sanitizer|core dumped|segmentation|abort' <<<"$log"; then
        fail "the program crashed"
    fi
}

# Puts a stand-in for the desktop's opener first and alone on the path: it
# records each address it is handed, a line each, in the file $OPENED.
stand_in_opener() {
    mkdir -p "$E2E_TMP/bin"
    cat >"$E2E_TMP/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$OPENED"
OPENER
    chmod +x "$E2E_TMP/bin/xdg-open"
    export OPENED="$E2E_TMP/opened" PATH="$E2E_TMP/bin:/usr/bin:/bin"
    unset BROWSER DEFAULT_BROWSER
}

# The window manager's frame around a client window: its ancestor just below
# the root (the window itself without a window manager), in decimal.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') &&
        [ "$((parent))" != "$((root))" ]; do
        id=$parent
    done
    printf '%d\n' "$id"
}

# Where the frame around a client window stands on the screen: x y.
frame_position() { window_geometry "$(frame_of "$1")" | cut -d' ' -f1,2; }

# The top-level window (the frame, under a window manager) that shows at a
# point of the screen, in decimal; the pointer moves there.
window_at() {
    local WINDOW=""
    eval "$(xdotool mousemove "$1" "$2" getmouselocation --shell)"
    printf '%d\n' "$WINDOW"
}
