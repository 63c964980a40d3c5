#!/usr/bin/env bash
# Renders FILES copies of the examples (every kind, in turn) to PNG at the
# default size, once with a single `inkpeek render` call into a folder and
# once with one process per file, and reports both wall-clock times, their
# ratio and the peak memory (the largest resident set of any one process).
# The single call's peak is also taken for 10 files, to show it does not grow
# with their number. Last, it times a contact sheet of all the files.
# Usage: bench/batch.sh [BUILD_DIR] [FILES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000}
program=$(realpath "$build/inkpeek")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

examples=(examples/*.{kvr,kvrc,quad,vlp,vrx})
mkdir -p "$work/in" "$work/few"
for ((i = 0; i < count; i++)); do
    example=${examples[i % ${#examples[@]}]}
    name=$(basename "$example")
    cp "$example" "$work/in/$i-$name"
    ((i < 10)) && cp "$example" "$work/few/$i-$name"
done

# "SECONDS PEAK_KB" of a command; GNU time's peak covers the children it
# waited for, so a shell loop reports its largest process.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
        cat "$work/stderr" >&2
        exit 1
    }
    cat "$work/time"
}

separate() {
    local file
    for file in "$work"/in/*; do
        "$program" render "$file" -o "$work/separate/$(basename "$file").png"
    done
}
export -f separate
export work program

rm -rf "$work/separate" "$work/single" && mkdir "$work/separate"
read -r singleTime singlePeak < <(measure "$program" render --quiet "$work/in" -o "$work/single/")
read -r separateTime separatePeak < <(measure bash -c separate)
read -r fewTime fewPeak < <(measure "$program" render --quiet "$work/few" -o "$work/few-out/")
read -r sheetTime sheetPeak < <(measure "$program" sheet --quiet "$work/in" -o "$work/sheet.pdf")
pages=$( (command -v pdfinfo >/dev/null && pdfinfo "$work/sheet.pdf" | awk '/^Pages:/ { print $2 }') || echo "?")

[ "$(ls "$work/single" | wc -l)" -eq "$count" ] && [ "$(ls "$work/separate" | wc -l)" -eq "$count" ]
printf '%d files to PNG, %d cores\n' "$count" "$(nproc)"
printf '  one render call:     %7.1f s  peak %6d KB\n' "$singleTime" "$singlePeak"
printf '  separate processes:  %7.1f s  peak %6d KB\n' "$separateTime" "$separatePeak"
printf '  one call / separate: %7.3f  (goal: at most 0.2)\n' "$(awk -v a="$singleTime" -v b="$separateTime" 'BEGIN { print a / b }')"
printf '  one call, 10 files:  %7.1f s  peak %6d KB\n' "$fewTime" "$fewPeak"
printf 'contact sheet of %d files: %.1f s, peak %d KB, %s pages, %d KB\n' "$count" "$sheetTime" "$sheetPeak" "$pages" \
    "$(($(stat -c %s "$work/sheet.pdf") / 1024))"
