#!/usr/bin/python3
# GNOME's own thumbnail factory (what GNOME Files uses) makes a thumbnail of
# every file given, through the installed thumbnailer entry; with bubblewrap
# installed it runs the thumbnailer inside its sandbox.
# Usage: gnome-thumbnail-factory.py FILE...
import sys

import gi

gi.require_version("GnomeDesktop", "4.0")
from gi.repository import GLib, Gio, GnomeDesktop  # noqa: E402

factory = GnomeDesktop.DesktopThumbnailFactory.new(GnomeDesktop.DesktopThumbnailSize.NORMAL)
failures = 0
for path in sys.argv[1:]:
    file = Gio.File.new_for_path(path)
    info = file.query_info("standard::content-type,time::modified", Gio.FileQueryInfoFlags.NONE, None)
    uri, mime = file.get_uri(), info.get_content_type()
    mtime = info.get_attribute_uint64("time::modified")
    if not factory.can_thumbnail(uri, mime, mtime):
        print(f"FAIL: the factory has no thumbnailer for {path} ({mime})", file=sys.stderr)
        failures += 1
        continue
    try:
        pixbuf = factory.generate_thumbnail(uri, mime, None)
    except GLib.Error as error:
        print(f"FAIL: no thumbnail of {path} ({mime}): {error.message}", file=sys.stderr)
        failures += 1
        continue
    if max(pixbuf.get_width(), pixbuf.get_height()) != 128:
        print(f"FAIL: the thumbnail of {path} is {pixbuf.get_width()}x{pixbuf.get_height()}", file=sys.stderr)
        failures += 1
sys.exit(1 if failures else 0)
