#!/usr/bin/env python3
# Arabic keyboard tests — clicks at screen points through XTest alone.
#   xtest_click.py GAP_MS X Y [X Y ...]
# xdotool moves the pointer with a warp, which the X server carries out at
# once, but queues its button events: while the server is busy (as after a
# keyboard map change) a chain of clicks then lands at its last point. Motion
# through XTest queues with the buttons, so every click lands where it is sent.
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
for f in (x11.XFlush, x11.XCloseDisplay):
    f.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]

gap = int(sys.argv[1]) / 1000.0
points = [int(v) for v in sys.argv[2:]]
if len(points) % 2:
    sys.exit("xtest_click.py: a point needs X and Y")
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xtest_click.py: no X display")
for i in range(0, len(points), 2):
    if i:
        time.sleep(gap)
    xtst.XTestFakeMotionEvent(display, -1, points[i], points[i + 1], 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
x11.XSync(display, 0)
x11.XCloseDisplay(display)
