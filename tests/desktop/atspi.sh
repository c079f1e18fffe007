#!/usr/bin/env bash
# Runs the AT-SPI client against the program on a session bus of its own
# (dbus-run-session) with the accessibility bus up and switched on, as a
# desktop does when a screen reader starts.
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
start_program "$1"
/usr/bin/python3 "$(dirname "$0")/atspi.py"
