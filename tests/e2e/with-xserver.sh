#!/usr/bin/env bash
# Runs one end-to-end script on an X server of its own (Xvfb on a free display,
# with a window manager), and stops both afterwards whatever happens. The
# window manager is icewm, or openbox (which ignores some hints) with
# E2E_WM=openbox, or none at all with E2E_WM=none (a bare X server). Home and
# XDG directories are new and empty.
#   with-xserver.sh SCRIPT ARGS...
set -euo pipefail
script=$1; shift

tmp=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3. Another X
# server that ends at the same moment can take the new one's socket with it:
# a server no client can reach is started again.
for _ in 1 2 3; do
    : >"$tmp/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$tmp/display" ] && break
        sleep 0.05
    done
    [ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$tmp/display")"
    for _ in $(seq 30); do
        xprop -root >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
done
xprop -root >/dev/null 2>"$tmp/xprop.log" ||
    { echo "FAIL: no client reaches the X server on $DISPLAY: $(cat "$tmp/xprop.log" "$tmp/xvfb.log")" >&2; exit 1; }
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp"
mkdir -p "$tmp/home/config" "$tmp/home/data" "$tmp/home/cache"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
    XDG_CACHE_HOME="$tmp/home/cache"

case "${E2E_WM:-icewm}" in
icewm)
    # A quiet icewm: no taskbar of its own to cover the screen, no startup sounds.
    mkdir -p "$tmp/icewm"
    printf 'ShowTaskBar=0\nTaskBarAutoHide=0\n' >"$tmp/icewm/preferences"
    ICEWM_PRIVCFG="$tmp/icewm" icewm >"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    ;;
openbox)
    openbox --sm-disable >"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    ;;
none) ;;
*)
    echo "unknown window manager E2E_WM=$E2E_WM" >&2
    exit 1
    ;;
esac
# A test under a window manager that never came up would fail later and
# obscurely, or pass for the wrong reason.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ -n "${wm_pid:-}" ]; then
    for _ in $(seq 300); do
        wm_up && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    wm_up || { echo "FAIL: ${E2E_WM:-icewm} did not start: $(cat "$tmp/wm.log")" >&2; exit 1; }
fi

export E2E_TMP="$tmp" E2E_XVFB_PID="$xvfb_pid"
"$script" "$@"
