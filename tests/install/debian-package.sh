#!/usr/bin/env bash
# Builds the Debian package with CPack and inspects it: its control fields
# declare the runtime dependencies, and it holds the program, its viewer,
# the MIME package, the thumbnailer and desktop entries, the icon, the manual
# page, the copyright file and the changelog under /usr.
# Usage: debian-package.sh BUILD_DIR
set -euo pipefail

build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
packages=("$work"/out/inkpeek_*.deb)
[[ ${#packages[@]} == 1 && -f ${packages[0]} ]] || { echo "FAIL: no single inkpeek_*.deb was built" >&2; exit 1; }
deb=${packages[0]}

info=$(dpkg-deb --info "$deb")
# The description: a summary, then lines that fit a terminal, and no list
# separators that CMake left behind.
description=$(dpkg-deb --field "$deb" Description)
grep -q ';' <<<"$description" && fail "the description holds a ';': $description"
awk 'length > 80 { found = 1 } END { exit !found }' <<<"$description" && fail "a description line is over 80 characters"
[[ $(wc -l <<<"$description") -ge 3 ]] || fail "the description has no long part: $description"
[[ $(dpkg-deb --field "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[a-z0-9.-]+\.[a-z]+\>$ ]] \
    || fail "the maintainer is '$(dpkg-deb --field "$deb" Maintainer)'"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == inkpeek ]] || fail "Package is '$(field Package)'"
[[ -n $(field Version) && -n $(field Maintainer) && -n $(field Description) ]] \
    || fail "a required control field is empty: $info"
depends=$(field Depends)
# The libraries it and its drawing module link, found by dpkg-shlibdeps, and
# what the desktop integration relies on.
isal=()
case $(dpkg --print-architecture) in amd64|arm64) isal=('libisal[0-9]*') ;; esac
for dependency in libc6 libstdc++6 'libsimdjson[0-9]*' libcairo2 libpango-1.0-0 libpangocairo-1.0-0 "${isal[@]}" liblcms2-2 \
    'libicu[0-9]*' shared-mime-info; do
    # shellcheck disable=SC2053 # the name is a pattern
    [[ ", $depends," == *", "$dependency[\ ,]* ]] || fail "Depends lacks $dependency: $depends"
done
# Those the drawing and text modules link, with the versions dpkg-shlibdeps
# found.
deflater=zlib1g
ldd "$build/libinkpeek-draw.so" | grep -q 'libisal\.so' && deflater='libisal[0-9]*'
for dependency in libcairo2 libpango-1.0-0 libpangocairo-1.0-0 libfontconfig1 liblcms2-2 "$deflater"; do
    # shellcheck disable=SC2053 # the name is a pattern
    [[ ", $depends," == *", "$dependency\ \(\>=\ * ]] || fail "Depends lacks a versioned $dependency: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in ./usr/bin/inkpeek ./usr/libexec/inkpeek/inkpeek-viewer ./usr/share/mime/packages/inkpeek.xml \
    ./usr/share/thumbnailers/inkpeek.thumbnailer ./usr/share/applications/org.inkpeek.Inkpeek.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.inkpeek.Inkpeek.svg ./usr/share/man/man1/inkpeek.1.gz \
    ./usr/share/doc/inkpeek/copyright ./usr/share/doc/inkpeek/changelog.Debian.gz \
    ./usr/share/metainfo/org.inkpeek.Inkpeek.metainfo.xml ./usr/share/bash-completion/completions/inkpeek \
    ./usr/share/zsh/vendor-completions/_inkpeek ./usr/share/fish/vendor_completions.d/inkpeek.fish; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
grep -q '^\./usr/local' <<<"$contents" && fail "the package installs under /usr/local"
# The MIME database is rebuilt by shared-mime-info's trigger on
# /usr/share/mime/packages, so the package brings no script of its own that
# could do it differently.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Eq '(postinst|postrm)$' && fail "the package has maintainer scripts"
# Stripped: a file manager starts the program for every thumbnail.
dpkg-deb -x "$deb" "$work/root"
module=$(grep -E '^\./usr/lib/[^/]+/inkpeek/libinkpeek-draw\.so$' <<<"$contents" || true)
[[ -n $module ]] || fail "the package lacks the drawing module in its private library folder"
text_module=$(grep -E '^\./usr/lib/[^/]+/inkpeek/libinkpeek-text\.so$' <<<"$contents" || true)
[[ -n $text_module ]] || fail "the package lacks the text module in its private library folder"
unicode_module=$(grep -E '^\./usr/lib/[^/]+/inkpeek/libinkpeek-unicode\.so$' <<<"$contents" || true)
[[ -n $unicode_module ]] || fail "the package lacks the Unicode module in its private library folder"
colour_module=$(grep -E '^\./usr/lib/[^/]+/inkpeek/libinkpeek-colour\.so$' <<<"$contents" || true)
[[ -n $colour_module ]] || fail "the package lacks the colour module in its private library folder"
for program in usr/bin/inkpeek usr/libexec/inkpeek/inkpeek-viewer ${module#./} ${text_module#./} ${unicode_module#./} \
    ${colour_module#./}; do
    file "$work/root/$program" | grep -q 'not stripped' && fail "$program is not stripped"
done
# The modules are found relative to the program: the installed program,
# wherever the package was unpacked, finds them and draws.
"$work/root/usr/bin/inkpeek" render "$source/examples/warm-neutral-8ink.quad" -o "$work/drawn.png" \
    || fail "the installed inkpeek does not draw"
"$work/root/usr/bin/inkpeek" info "$source/tests/data/quad/accented-ink-names.quad" >/dev/null \
    || fail "the installed inkpeek does not read names beyond ASCII"
"$work/root/usr/bin/inkpeek" info "$source/tests/data/measurement/xyz-d50-white.cgats" >/dev/null \
    || fail "the installed inkpeek does not convert XYZ values"

# KDE's thumbnail plugin, where it was built: a package of its own, so that
# inkpeek itself needs neither Qt nor KDE Frameworks.
grep -Eqi 'qt|kf5' <<<"$depends" && fail "inkpeek depends on Qt or KDE: $depends"
grep -q 'thumbcreator' <<<"$contents" && fail "the inkpeek package holds the KDE plugin"
kde_deb=$(find "$work/out" -maxdepth 1 -name 'inkpeek-kde-thumbnailer_*.deb')
if [[ -n $kde_deb ]]; then
    kde_depends=$(dpkg-deb --field "$kde_deb" Depends)
    for dependency in "inkpeek (= $(field Version))" 'libkf5kiogui5' 'libqt5gui5' kio-extras; do
        [[ ", $kde_depends," == *", $dependency"[\ ,]* ]] || fail "the KDE package's Depends lacks $dependency: $kde_depends"
    done
    kde_contents=$(dpkg-deb --contents "$kde_deb" | awk '{ print $6 }')
    for file in "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt5/plugins/kf5/thumbcreator/inkpeekthumbnail.so" \
        ./usr/share/doc/inkpeek-kde-thumbnailer/copyright ./usr/share/doc/inkpeek-kde-thumbnailer/changelog.Debian.gz; do
        grep -qx "$file" <<<"$kde_contents" || fail "the KDE package lacks $file"
    done
    [[ $(grep -c '^\./usr/bin\|^\./usr/share/mime' <<<"$kde_contents") == 0 ]] || fail "the KDE package holds inkpeek's own files"
fi

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "debian package: all checks passed"
