#!/usr/bin/env bash
# KDE's thumbnail service as Dolphin uses it, through the installed packages:
# KIO's preview job with every plugin it knows (the text plugin too) gives
# each example inkpeek's own thumbnail, and a broken file none. Runs in a
# private home, on a private session bus that ends with it, with Qt drawing
# off screen. Every process started here ends here.
# Usage: kde-thumbnails.sh BUILD_DIR EXAMPLE...
set -euo pipefail

build=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
side=256

mkdir -p "$work/home" "$work/expected" "$work/files"
# Qt looks for plugins beside the program too: away from the build folder,
# whose plugin would stand in for the installed one.
cp "$build/kio-preview-probe" "$work/"
for example in "$@"; do
    cp "$example" "$work/files/"
    name=$(basename "$example")
    inkpeek thumbnail -s "$side" "$work/files/$name" "$work/expected/$name.png"
done
# Broken files of a JSON kind and of a text kind: no picture, neither ours
# nor the text plugin's page.
printf '{"not": "a profile"' >"$work/files/broken.kvr"
printf 'no curves here\n' >"$work/files/broken.quad"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/runtime
export XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# KIO starts its workers itself rather than through klauncher, which the
# private bus would otherwise start and leave behind.
export KDE_FORK_SLAVES=1
unset DISPLAY WAYLAND_DISPLAY

# KIO finds plugins through the system configuration cache, built first as
# a new session builds it.
dbus-run-session -- bash -c '
    kbuildsycoca5 --noincremental >"$1/sycoca.log" 2>&1 || { cat "$1/sycoca.log" >&2; exit 1; }
    shift
    "$@"
'  _ "$work" "$work/kio-preview-probe" "$side" "$work/expected" "$work"/files/*
echo "KDE thumbnails: all checks passed"
