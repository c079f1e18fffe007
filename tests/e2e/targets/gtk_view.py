#!/usr/bin/env python3
# Arabic keyboard tests — a GTK 3 text view to type into from outside.
#   gtk_view.py FILE: the view's text goes to FILE as UTF-8 after every change.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

path = sys.argv[1]


def save(buffer):
    text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
    with open(path + ".new", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(path + ".new", path)


window = Gtk.Window(title="gtk-view")
window.set_default_size(400, 200)
view = Gtk.TextView()
view.get_buffer().connect("changed", save)
window.add(view)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
