#!/usr/bin/python3
# Asks tumbler (the thumbnail service of Thunar and other file managers) over
# its org.freedesktop.thumbnails.Thumbnailer1 interface for a thumbnail of
# every file given, on the session bus that DBUS_SESSION_BUS_ADDRESS names,
# and checks that each one ends up in the thumbnail cache as a whole PNG.
# Usage: tumbler-thumbnails.py FILE...
import hashlib
import os
import sys

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

paths = sys.argv[1:]
files = [Gio.File.new_for_path(path) for path in paths]
uris = [file.get_uri() for file in files]
types = [
    file.query_info("standard::content-type", Gio.FileQueryInfoFlags.NONE, None).get_content_type() for file in files
]

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
thumbnailer = Gio.DBusProxy.new_sync(
    bus, Gio.DBusProxyFlags.NONE, None, "org.freedesktop.thumbnails.Thumbnailer1",
    "/org/freedesktop/thumbnails/Thumbnailer1", "org.freedesktop.thumbnails.Thumbnailer1", None)

ready, errors, finished = set(), [], []
loop = GLib.MainLoop()


def on_signal(_proxy, _sender, name, parameters):
    if name == "Ready":
        ready.update(parameters[1])
    elif name == "Error":
        errors.append(f"{', '.join(parameters[1])}: {parameters[3]}")
    elif name == "Finished":
        finished.append(parameters[0])
        loop.quit()


thumbnailer.connect("g-signal", on_signal)
(handle,) = thumbnailer.call_sync(
    "Queue", GLib.Variant("(asasssu)", (uris, types, "normal", "default", 0)), Gio.DBusCallFlags.NONE, -1, None)
# tumblerd runs at a low priority: on a busy machine it takes its time.
GLib.timeout_add_seconds(300, loop.quit)
loop.run()

failures = 0
if handle not in finished:
    print("FAIL: tumbler did not finish within five minutes", file=sys.stderr)
    failures += 1
for error in errors:
    print(f"FAIL: tumbler reported an error for {error}", file=sys.stderr)
    failures += 1
cache = os.path.join(GLib.get_user_cache_dir(), "thumbnails", "normal")
for path, uri in zip(paths, uris):
    if uri not in ready:
        print(f"FAIL: tumbler did not report {path} ready", file=sys.stderr)
        failures += 1
        continue
    thumbnail = os.path.join(cache, hashlib.md5(uri.encode()).hexdigest() + ".png")
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(thumbnail)
    except GLib.Error as error:
        print(f"FAIL: the thumbnail of {path} does not load: {error.message}", file=sys.stderr)
        failures += 1
        continue
    if max(pixbuf.get_width(), pixbuf.get_height()) != 128:
        print(f"FAIL: the thumbnail of {path} is {pixbuf.get_width()}x{pixbuf.get_height()}", file=sys.stderr)
        failures += 1
sys.exit(1 if failures else 0)
