#!/usr/bin/env bash
# Runs one end-to-end script inside a headless GNOME Shell (Mutter) of its
# own, with XWayland, and stops it afterwards whatever happens. GNOME Shell
# needs a system bus with logind on it: it gets a system bus of its own, at a
# private address (a system bus the machine runs is left alone), with a mock
# logind, and a session bus of its own. Its input source is the XKB layout
# $E2E_SOURCE (ara when unset). Home and XDG directories are new and empty.
# The script gets WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland's),
# DBUS_SESSION_BUS_ADDRESS, E2E_SHELL (tests/e2e/gnome/shell.py) and E2E_TMP.
#   with-gnome.sh SCRIPT ARGS...
set -euo pipefail
script=$1; shift
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
started=()
cleanup() {
    # The shell first, then the buses it stood on.
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
until_true() {
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

mkdir -p "$tmp/runtime" "$tmp/home/config" "$tmp/home/data" "$tmp/home/cache"
chmod 700 "$tmp/runtime"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM GDK_BACKEND DBUS_SESSION_BUS_ADDRESS
# Before the buses start: the services they start (dconf) live here too.
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" \
    XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" E2E_TMP="$tmp"

cat >"$tmp/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$tmp/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/system.conf" --nofork >"$tmp/system-bus.log" 2>&1 &
started+=($!)
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/system_bus"
until_true test -S "$tmp/system_bus" || fail "the system bus did not start"
/usr/bin/python3 -m dbusmock --system --template logind >"$tmp/logind.log" 2>&1 &
started+=($!)
until_true timeout 5 gdbus introspect --system --dest org.freedesktop.login1 \
    --object-path /org/freedesktop/login1 || { cat "$tmp/logind.log" >&2; fail "no mock logind"; }

dbus-daemon --session --nofork --address="unix:path=$tmp/session_bus" >"$tmp/session-bus.log" 2>&1 &
started+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/session_bus"
until_true test -S "$tmp/session_bus" || fail "the session bus did not start"
gsettings set org.gnome.desktop.input-sources sources "[('xkb', '${E2E_SOURCE:-ara}')]"

export E2E_SHELL="$here/gnome/shell.py"
shell_eval() { /usr/bin/python3 "$E2E_SHELL" eval "$1"; }
started_up() { [ "$(shell_eval '!Main.layoutManager._startingUp')" = true ]; }
# GNOME Shell, true once it has started up. Now and then, on a busy machine,
# it never does: its main thread waits for a child it forked that hangs
# before it runs anything. Such a shell is ended, with what it started, and
# another one started; a start takes a few seconds, half a minute at worst.
start_shell() {
    local deadline=$((SECONDS + 30))
    gnome-shell --headless --wayland --wayland-display gnome-e2e --virtual-monitor 1280x800 \
        --unsafe-mode >"$tmp/shell.log" 2>&1 &
    started+=($!)
    while [ "$SECONDS" -lt "$deadline" ]; do
        started_up >/dev/null 2>&1 && return 0
        kill -0 "${started[-1]}" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
for attempt in 1 2 3; do
    start_shell && break
    [ "$attempt" -lt 3 ] || { cat "$tmp/shell.log" >&2; fail "GNOME Shell did not start"; }
    pkill -KILL -P "${started[-1]}" || true
    kill -KILL "${started[-1]}" 2>/dev/null || true
    wait "${started[-1]}" 2>/dev/null || true
    unset 'started[-1]'
done
# It starts in the overview, which takes the keys.
shell_eval 'Main.overview.hide()' >/dev/null
overview_gone() { [ "$(shell_eval 'Main.overview.visible')" = false ]; }
until_true overview_gone || fail "the overview stays"

export WAYLAND_DISPLAY=gnome-e2e XDG_SESSION_TYPE=wayland
DISPLAY=$(shell_eval 'imports.gi.GLib.getenv("DISPLAY")')
XAUTHORITY=$(shell_eval 'imports.gi.GLib.getenv("XAUTHORITY")')
export DISPLAY XAUTHORITY
[ -n "$DISPLAY" ] || fail "GNOME Shell runs no XWayland"
"$script" "$@"
