#!/usr/bin/env python3
# Arabic keyboard tests — a headless GNOME Shell, asked and clicked through
# its own D-Bus interfaces on the session bus.
#   shell.py eval JS      prints what the script gives (GNOME Shell started
#                         with --unsafe-mode): a string as it is, else JSON
#   shell.py pointer      a pointer for the whole run, as a mouse gives
#                         clicks: GNOME's remote desktop, led by lines on
#                         standard input, each answered "done" once the shell
#                         has the pointer there:
#     click GAP_MS X Y [X Y ...]  a left click at each screen point, GAP_MS
#                                 after the one before
#     drag X Y [X Y ...]          press at the first point, move through the
#                                 others, release at the last
# The remote desktop moves the pointer only by relative motion without a
# screen cast (which needs PipeWire): where it is comes from the shell.
# One session for the run, made before the program under test makes its own:
# each new session costs the next key of whichever program is typing.
import json
import sys
import time

from gi.repository import Gio, GLib

BUTTON_LEFT = 0x110  # BTN_LEFT, linux/input-event-codes.h
DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SESSION = DESKTOP + ".Session"

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(name, path, interface, method, args=None):
    return bus.call_sync(name, path, interface, method, args, None, 0, 10000, None)


def shell_eval(script):
    ok, out = call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                   GLib.Variant("(s)", (script,))).unpack()
    if not ok:
        raise RuntimeError(f"the shell refused {script!r}: {out}")
    return json.loads(out) if out else None


def pointer_at():
    x, y = shell_eval("global.get_pointer().slice(0, 2)")
    return x, y


def wait_pointer_at(where):
    for _ in range(200):
        if pointer_at() == where:
            return True
        time.sleep(0.01)
    return False


class Pointer:
    def __init__(self):
        (self.session,) = call(DESKTOP, "/org/gnome/Mutter/RemoteDesktop", DESKTOP,
                               "CreateSession").unpack()
        call(DESKTOP, self.session, SESSION, "Start")
        # A new device may lose its first events: nudge until one arrives.
        start = pointer_at()
        for _ in range(10):
            self.motion(1, 0)
            if wait_pointer_at((start[0] + 1, start[1])):
                break
            start = pointer_at()
        self.at = pointer_at()

    def motion(self, dx, dy):
        call(DESKTOP, self.session, SESSION, "NotifyPointerMotionRelative",
             GLib.Variant("(dd)", (float(dx), float(dy))))

    def move(self, x, y):
        self.motion(x - self.at[0], y - self.at[1])
        self.at = (x, y)

    def button(self, pressed):
        call(DESKTOP, self.session, SESSION, "NotifyPointerButton",
             GLib.Variant("(ib)", (BUTTON_LEFT, pressed)))

    def click(self, gap_ms, points):
        for i, (x, y) in enumerate(points):
            if i:
                time.sleep(gap_ms / 1000)
            self.move(x, y)
            self.button(True)
            self.button(False)

    def drag(self, points):
        self.move(*points[0])
        self.button(True)
        for x, y in points[1:]:
            time.sleep(0.02)
            self.move(x, y)
        self.button(False)

    def caught_up(self):
        # The shell handles the device's events in order: once the pointer
        # stands where the last motion put it, it has handled the rest.
        return wait_pointer_at(self.at)


def points(words):
    numbers = [int(w) for w in words]
    return list(zip(numbers[0::2], numbers[1::2]))


def lead_pointer():
    pointer = Pointer()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "click":
            pointer.click(int(words[1]), points(words[2:]))
        elif words[0] == "drag":
            pointer.drag(points(words[1:]))
        else:
            print(f"unknown command {words[0]}", file=sys.stderr)
            return 2
        print("done" if pointer.caught_up() else "lost", flush=True)
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "eval":
        value = shell_eval(sys.argv[2])
        print(value if isinstance(value, str) else json.dumps(value))
        return 0
    if len(sys.argv) == 2 and sys.argv[1] == "pointer":
        return lead_pointer()
    print("usage: shell.py eval JS | shell.py pointer", file=sys.stderr)
    return 2


sys.exit(main())
