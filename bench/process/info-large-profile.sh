#!/usr/bin/env bash
# Times `inkpeek info` of a large version 3 profile against a bare program
# that parses the same file with simdjson's DOM parser and counts its samples,
# run alternately; prints the median wall and CPU times, their ratio, and
# each side's peak memory against the file's size.
# Usage: bench/process/info-large-profile.sh [BUILD_DIR] [RUNS] [SAMPLES]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-11}
count=${3:-500000}
ninja -C "$build" inkpeek bench_simdjson_count_samples >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
profile=$out/large.kvr
python3 bench/process/make-large-profile.py "$profile" "$count"
size=$(stat -c %s "$profile")

# "WALL CPU PEAK": milliseconds, milliseconds, KiB.
once() {
    /usr/bin/time -f '%e %U %S %M' -o "$out/time" "$@" >/dev/null
    awk '{ printf "%.1f %.1f %d\n", $1 * 1000, ($2 + $3) * 1000, $4 }' "$out/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

ours=() peer=()
"$build/inkpeek" info "$profile" >/dev/null # warm the page cache
for ((i = 0; i < runs; i++)); do
    ours+=("$(once "$build/inkpeek" info "$profile")")
    peer+=("$(once "$build/bench/process/bench_simdjson_count_samples" "$profile")")
done
column() { printf '%s\n' "${@:2}" | cut -d' ' -f"$1" | median; }
report() {
    local name=$1
    shift
    printf '%-28s %8.1f ms wall %8.1f ms CPU %8.1f MiB peak (%.2fx the file)\n' "$name" \
        "$(column 1 "$@")" "$(column 2 "$@")" "$(bc -l <<<"$(column 3 "$@") / 1024")" \
        "$(bc -l <<<"$(column 3 "$@") * 1024 / $size")"
}
printf 'profile: %d samples, %.1f MiB; %d runs each, medians\n' "$count" "$(bc -l <<<"$size / 1048576")" "$runs"
report "inkpeek info" "${ours[@]}"
report "simdjson DOM, count" "${peer[@]}"
printf 'ratio (inkpeek / simdjson): %.2f wall, %.2f CPU\n' \
    "$(bc -l <<<"$(column 1 "${ours[@]}") / $(column 1 "${peer[@]}")")" \
    "$(bc -l <<<"$(column 2 "${ours[@]}") / $(column 2 "${peer[@]}")")"
