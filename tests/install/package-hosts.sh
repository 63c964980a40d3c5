#!/usr/bin/env bash
# The Debian package as a desktop meets it: lintian accepts it; installed
# into this machine (as root; removed again at the end), GNOME's thumbnail
# factory and tumbler make thumbnails of every example through it, GIO names
# its desktop entry for every file type, and `inkpeek view` opens a window
# whose class matches the entry. Every process started here is stopped here.
# Usage: package-hosts.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
hosts=$source/tests/install/hosts
work=$(mktemp -d)
pids=()
installed=0
packages=(inkpeek)

cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if ((installed)); then
        dpkg --purge "${packages[@]}" >/dev/null || echo "FAIL: the packages could not be removed" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Waits until FILE holds a line, as long as process PID runs; prints it.
first_line() {
    local file=$1 pid=$2 i
    for ((i = 0; i < 200; i++)); do
        if [[ -s $file ]]; then
            head -n 1 "$file"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

[[ $(id -u) == 0 ]] || { echo "package-hosts.sh installs the package: run it as root" >&2; exit 1; }
if dpkg-query -W -f='${Status}' inkpeek 2>/dev/null | grep -q installed; then
    echo "inkpeek is installed on this machine already; this test would replace it" >&2
    exit 1
fi

# --- the package -----------------------------------------------------------
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
debs=("$work"/out/inkpeek_*.deb)
# KDE's thumbnail plugin, in a package of its own where it was built.
kde_deb=$(find "$work/out" -maxdepth 1 -name 'inkpeek-kde-thumbnailer_*.deb')
[[ -n $kde_deb ]] && debs+=("$kde_deb") && packages+=(inkpeek-kde-thumbnailer)
lintian --fail-on error,warning --display-level '>=warning' "${debs[@]}" || fail "lintian finds fault with the packages"

dpkg -i "${debs[@]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; exit 1; }
installed=1

# The desktop of a user who has chosen nothing yet, that sees the system's
# files only.
export XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime GIO_USE_VFS=local GIO_USE_VOLUME_MONITOR=unix
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
examples=()
mkdir "$work/examples"
for example in "$source"/examples/*.{kvr,kvrc,quad,vlp,vrx,cgats}; do
    cp "$example" "$work/examples/"
    examples+=("$work/examples/$(basename "$example")")
done

# A private session bus, so that nothing reaches the user's own.
dbus-daemon --config-file="$hosts/session-bus.conf" --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
pids+=($!)
DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus" "${pids[-1]}") || { echo "the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

# --- GIO names inkpeek for every type ----------------------------------------
entry=org.inkpeek.Inkpeek.desktop
for type in application/x-kvr-profile application/x-kvr-component text/x-quadtonerip-curve \
    application/x-vlp-linearization application/x-vrx-profile text/x-cgats-measurement; do
    default=$(gio mime "$type") || true
    default=${default%%$'\n'*}
    [[ $default == "Default application for “$type”: $entry" ]] || fail "gio mime $type says: $default"
done

# --- GNOME's thumbnail factory, in its sandbox ---------------------------------
bwrap --ro-bind / / --unshare-all true || fail "bubblewrap does not run here: the factory would not take its sandbox"
/usr/bin/python3 "$hosts/gnome-thumbnail-factory.py" "${examples[@]}" || fail "GNOME's thumbnail factory failed"

# --- tumbler -----------------------------------------------------------------
tumblerd=$(sed -n 's/^Exec=//p' "$(grep -l '^Name=org.freedesktop.thumbnails.Thumbnailer1$' /usr/share/dbus-1/services/*.service | head -n 1)")
"$tumblerd" >"$work/tumblerd.log" 2>&1 &
pids+=($!)
# Started here, not by the bus, so that this script knows what to stop.
# It loads all its plugins first: seconds, more on a busy machine.
gdbus wait --session --timeout 120 org.freedesktop.thumbnails.Thumbnailer1 || fail "tumblerd did not take its name"
/usr/bin/python3 "$hosts/tumbler-thumbnails.py" "${examples[@]}" || {
    fail "tumbler failed"
    cat "$work/tumblerd.log" >&2
}

# --- KDE: the thumbnail service that Dolphin asks -------------------------------
if [[ -n $kde_deb ]]; then
    (bash "$source/tests/install/kde-thumbnails.sh" "$build" "${examples[@]}") || fail "KDE's thumbnails are not ours"
else
    echo "KDE thumbnail plugin not built: its package is not tested"
fi

# --- the software centres' listing and shell completion, as installed ---------
appstreamcli validate --no-net /usr/share/metainfo/org.inkpeek.Inkpeek.metainfo.xml || fail "the metainfo does not validate"
bash "$source/tests/install/shell-completion.sh" "$source" installed || fail "shell completion"

# --- the window ----------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
display=$(first_line "$work/display" "${pids[-1]}") || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
GDK_BACKEND=x11 GSK_RENDERER=cairo GTK_A11Y=none inkpeek view "${examples[0]}" 2>"$work/view.log" &
pids+=($!)
# GTK maps a leader window too; the toplevel is named after the file.
title=$(basename "${examples[0]}")
if timeout 30 xdotool search --sync --all --pid "${pids[-1]}" --name "^${title//./\\.}\$" >"$work/windows" 2>/dev/null; then
    startup_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$entry")
    window=$(head -n 1 "$work/windows")
    wm_class=$(xprop -id "$window" WM_CLASS)
    [[ $wm_class == "WM_CLASS(STRING) = \"$startup_class\", "* ]] \
        || fail "the window's class is '$wm_class', the entry's StartupWMClass '$startup_class'"
    # The icon comes from the hicolor theme, as the package installed it.
    # GTK sets the icon once the window is shown; give it a moment.
    for ((i = 0; i < 50; i++)); do
        icon=$(xprop -id "$window" _NET_WM_ICON) || true
        [[ $icon == "_NET_WM_ICON(CARDINAL) = "*"Icon ("* ]] && break
        sleep 0.2
    done
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "*"Icon ("* ]] || fail "the window has no icon: ${icon:0:80}"
else
    fail "inkpeek view opened no window: $(cat "$work/view.log")"
fi

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "package and hosts: all checks passed"
