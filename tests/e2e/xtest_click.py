#!/usr/bin/env python3
# Arabic keyboard tests — clicks at screen points through XTest alone.
#   xtest_click.py GAP_MS X Y [X Y ...]
# xdotool moves the pointer with a warp, which the X server carries out at
# once, but queues button events while the pointer is frozen. A window
# manager freezes it on each click on a window it would focus (openbox does,
# on every click on a window that never takes the focus) until it replays the
# click; events replayed then take the pointer's position of that moment. So
# the next click starts only once the pointer is free again (a grab of our
# own succeeds), and its motion goes through XTest too.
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
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                             ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                             ctypes.c_ulong]
x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]
GRAB_SUCCESS, GRAB_MODE_ASYNC, NONE, CURRENT_TIME = 0, 1, 0, 0


def wait_until_pointer_free(display, root):
    deadline = time.monotonic() + 10
    while x11.XGrabPointer(display, root, 0, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC, NONE, NONE,
                           CURRENT_TIME) != GRAB_SUCCESS:
        if time.monotonic() > deadline:
            sys.exit("xtest_click.py: the pointer stayed grabbed for 10 s")
        time.sleep(0.001)
    x11.XUngrabPointer(display, CURRENT_TIME)
    x11.XSync(display, 0)


gap = int(sys.argv[1]) / 1000.0
points = [int(v) for v in sys.argv[2:]]
if len(points) % 2:
    sys.exit("xtest_click.py: a point needs X and Y")
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xtest_click.py: no X display")
root = x11.XDefaultRootWindow(display)
for i in range(0, len(points), 2):
    if i:
        time.sleep(gap)
        wait_until_pointer_free(display, root)
    xtst.XTestFakeMotionEvent(display, -1, points[i], points[i + 1], 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
wait_until_pointer_free(display, root)
x11.XCloseDisplay(display)
