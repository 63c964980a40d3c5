#!/usr/bin/env bash
# Installs inkpeek into a temporary prefix and uses it as a desktop does: the
# MIME package in a MIME database, each example's type looked up there, and
# the thumbnailer run exactly as its Exec line says.
# Usage: desktop-integration.sh BUILD_DIR SOURCE_DIR PNG_PROBE
set -euo pipefail

build=$1
source=$2
probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The file:// URI of an absolute path, every byte outside the unreserved
# characters percent-encoded, as a file manager passes it for %u.
uri_of() {
    local LC_ALL=C path=$1 out='' c i
    for ((i = 0; i < ${#path}; i++)); do
        c=${path:i:1}
        case $c in
        [a-zA-Z0-9/._~-]) out+=$c ;;
        *)
            printf -v c '%%%02X' "'$c"
            out+=${c: -3}
            ;;
        esac
    done
    printf 'file://%s' "$out"
}

# --- installed files ------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/inkpeek libexec/inkpeek/inkpeek-viewer share/mime/packages/inkpeek.xml share/thumbnailers/inkpeek.thumbnailer \
    share/man/man1/inkpeek.1.gz; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ -x $prefix/bin/inkpeek ]] || fail "bin/inkpeek is not executable"
for command in render info dump tree thumbnail view; do
    gzip -dc "$prefix/share/man/man1/inkpeek.1.gz" | grep -q "^\.B.*$command" \
        || fail "the manual page does not cover $command"
done

# --- the desktop entry and the viewer -------------------------------------
# Installed files name each other relative to the prefix or by bare program
# name, so that a package's /usr and a user's /usr/local both work.
desktop=$prefix/share/applications/org.inkpeek.Inkpeek.desktop
[[ -f $desktop ]] || fail "not installed: the desktop entry"
for line in 'Exec=inkpeek view %f' 'TryExec=inkpeek' 'Icon=org.inkpeek.Inkpeek' 'StartupWMClass=org.inkpeek.Inkpeek'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
grep -q '^Keywords=.' "$desktop" || fail "the desktop entry has no keywords"
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/org.inkpeek.Inkpeek.svg" || fail "the icon is not well-formed SVG"
named=$(grep -rlF "$prefix" "$prefix/share" || true)
[[ -z $named ]] || fail "installed files name the install prefix: $named"
# The program finds its viewer from where it is, even after the prefix has
# moved: without a display the viewer itself answers.
mv "$prefix" "$work/moved"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$work/moved/bin/inkpeek" view "$source/examples/matte-8ink.vrx" 2>"$work/stderr" \
    || status=$?
[[ $status == 1 ]] && grep -q "no display" "$work/stderr" \
    || fail "inkpeek view from a moved prefix exits $status: $(cat "$work/stderr")"
mv "$work/moved" "$prefix"

# --- the MIME package -----------------------------------------------------
package=$prefix/share/mime/packages/inkpeek.xml
xmllint --noout "$package" || fail "the MIME package is not well-formed XML"
root=$(xmllint --xpath 'concat(local-name(/*), " ", namespace-uri(/*))' "$package")
[[ $root == "mime-info http://www.freedesktop.org/standards/shared-mime-info" ]] \
    || fail "the MIME package's root is '$root'"
# The grammar shared-mime-info declares at the top of its own package.
system_package=/usr/share/mime/packages/freedesktop.org.xml
if [[ -f $system_package ]]; then
    sed -n '/^<!DOCTYPE mime-info \[/,/^\]>/p' "$system_package" | sed '1d;$d' >"$work/mime-info.dtd"
    xmllint --noout --dtdvalid "$work/mime-info.dtd" "$package" || fail "the MIME package breaks the mime-info DTD"
fi

warnings=$(XDG_DATA_DIRS="$prefix/share:/usr/share" update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database refused the package"
[[ -z $warnings ]] || fail "update-mime-database warned: $warnings"
for parent in "application/x-kvr-profile application/json" "application/x-kvr-component application/json" \
    "application/x-vlp-linearization application/json" "application/x-vrx-profile application/json" \
    "text/x-quadtonerip-curve text/plain" "text/x-cgats-measurement text/plain"; do
    grep -qx "$parent" "$prefix/share/mime/subclasses" || fail "no sub-class: $parent"
done

# Lookups through GIO, as file managers (and xdg-mime on GNOME) make them, in
# a database that holds the system's types and ours.
lookup() {
    XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/no-user-data" GIO_USE_VFS=local \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
mkdir -p "$work/names"
cp "$source/examples/light-black.kvrc" "$work/names/UPPER CASE.KVRC"
cp "$source/examples/warm-neutral-8ink.quad" "$work/names/curves-without-extension"
# A name glob that matches one type ends the lookup, so a measured .txt file
# stays plain text to GIO; the content match serves names without a glob.
cp "$source/examples/rag-photo-chart.cgats" "$work/names/measured-without-extension"
printf 'Notes\nCGATS.17\n' >"$work/names/notes.txt"
# Argyll's targets, before and after the chart is laid out.
printf 'CTI1\n' >"$work/names/target.ti1"
printf 'CTI2\n' >"$work/names/TARGET.TI2"
# "not ours": any type but ours, whatever the system's rules make of it.
ours='application/x-kvr-profile application/x-kvr-component text/x-quadtonerip-curve application/x-vlp-linearization application/x-vrx-profile text/x-cgats-measurement'
while IFS='|' read -r file type; do
    found=$(lookup "$file") || true
    if [[ $type == "not ours" ]]; then
        [[ -n $found && " $ours " != *" $found "* ]] || fail "$(basename "$file") is '$found', one of ours"
    else
        [[ $found == "$type" ]] || fail "$(basename "$file") is '$found', not '$type'"
    fi
done <<LIST
$source/examples/warm-carbon-v1.kvr|application/x-kvr-profile
$source/examples/studio-gamut-v3.kvr|application/x-kvr-profile
$source/examples/light-black.kvrc|application/x-kvr-component
$source/examples/warm-neutral-8ink.quad|text/x-quadtonerip-curve
$source/examples/photo-rag-linearization.vlp|application/x-vlp-linearization
$source/examples/matte-8ink.vrx|application/x-vrx-profile
$work/names/UPPER CASE.KVRC|application/x-kvr-component
$work/names/curves-without-extension|not ours
$source/examples/rag-photo-chart.cgats|text/x-cgats-measurement
$work/names/measured-without-extension|text/x-cgats-measurement
$work/names/notes.txt|text/plain
$work/names/target.ti1|text/x-cgats-measurement
$work/names/TARGET.TI2|text/x-cgats-measurement
LIST

# --- the thumbnailer ------------------------------------------------------
entry=$prefix/share/thumbnailers/inkpeek.thumbnailer
grep -qx '\[Thumbnailer Entry\]' "$entry" || fail "the thumbnailer entry has no [Thumbnailer Entry] group"
try_exec=$(sed -n 's/^TryExec=//p' "$entry")
exec_line=$(sed -n 's/^Exec=//p' "$entry")
mime_types=$(sed -n 's/^MimeType=//p' "$entry")
for type in application/x-kvr-profile application/x-kvr-component text/x-quadtonerip-curve \
    application/x-vlp-linearization application/x-vrx-profile text/x-cgats-measurement; do
    [[ ";$mime_types" == *";$type;"* ]] || fail "the thumbnailer entry does not list $type"
done
export PATH="$prefix/bin:$PATH"
[[ $(command -v "$try_exec") == "$prefix/bin/inkpeek" ]] || fail "TryExec '$try_exec' does not find the program"

# Runs the Exec line with its %-codes replaced as a file manager does; the
# arguments are split on spaces first, so a path with spaces stays one word.
thumbnail() {
    local size=$1 uri=$2 output=$3 word argv=()
    for word in $exec_line; do
        case $word in
        %s) argv+=("$size") ;;
        %u) argv+=("$uri") ;;
        %o) argv+=("$output") ;;
        *) argv+=("$word") ;;
        esac
    done
    "${argv[@]}"
}

inputs="$work/a folder/Ünïcode"
outputs=$work/thumbnails
mkdir -p "$inputs" "$outputs"
for example in "$source"/examples/*.{kvr,kvrc,quad,vlp,vrx}; do
    name=$(basename "$example")
    cp "$example" "$inputs/é $name"
    for size in 128 256; do
        output=$outputs/$name-$size.png
        if ! thumbnail "$size" "$(uri_of "$inputs/é $name")" "$output"; then
            fail "no thumbnail of $name at $size"
            continue
        fi
        read -r width height colours < <("$probe" "$output") || { fail "$name-$size.png is not a PNG"; continue; }
        [[ $width == "$size" && $height == "$size" ]] || fail "$name at $size is $width x $height"
        # The card with an empty grid has under 150 values (78 at 128 px, 133
        # at 256); the examples' pictures have 490 and more.
        ((colours > 300)) || fail "$name at $size looks blank ($colours colours)"
    done
done

# A refused file, a URI of another scheme and an absurd size leave nothing.
printf '{"processName": ' >"$inputs/broken.vlp"
status=0
thumbnail 256 "$(uri_of "$inputs/broken.vlp")" "$outputs/broken.png" 2>"$work/stderr" || status=$?
[[ $status == 1 ]] || fail "a broken file exits $status, not 1"
[[ ! -e $outputs/broken.png ]] || fail "a broken file left a thumbnail"
[[ $(wc -l <"$work/stderr") == 1 ]] || fail "a broken file printed: $(cat "$work/stderr")"
status=0
thumbnail 256 "https://example.org/a.vlp" "$outputs/remote.png" 2>"$work/stderr" || status=$?
[[ $status == 1 ]] || fail "an https URI exits $status, not 1"
grep -q "does not name a local file" "$work/stderr" || fail "an https URI printed: $(cat "$work/stderr")"
for size in 8 4096 abc; do
    status=0
    thumbnail "$size" "$(uri_of "$source/examples/matte-8ink.vrx")" "$outputs/absurd.png" 2>/dev/null || status=$?
    [[ $status == 2 ]] || fail "size $size exits $status, not 2"
done
[[ ! -e $outputs/absurd.png && ! -e $outputs/remote.png ]] || fail "a refused request left a thumbnail"
leftovers=$(find "$outputs" -type f ! -name '*-128.png' ! -name '*-256.png')
[[ -z $leftovers ]] || fail "files left behind: $leftovers"

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "desktop integration: all checks passed"
