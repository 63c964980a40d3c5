#!/usr/bin/env bash
# Times `inkpeek thumbnail` as a file manager runs it, one process per file,
# for every example: the median wall-clock and CPU (user + system)
# milliseconds per file, by file and overall. /bin/true is timed the same way
# as the floor that starting any process costs on this machine. For the steps
# inside the process see bench_thumbnail.
# Usage: bench/thumbnail.sh [BUILD_DIR] [SIZE] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-256}
runs=${3:-30}
program=$build/inkpeek
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# "WALL CPU" in milliseconds for each of `runs` runs of the command.
measure() {
    local TIMEFORMAT='%3R %3U %3S' i
    "$@" >/dev/null # warm the page cache
    for ((i = 0; i < runs; i++)); do
        { time "$@" >/dev/null; } 2>&1 | awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }'
    done
}

report() {
    local name=$1 times=$2
    printf '%-30s %8.1f ms wall %8.1f ms CPU\n' "$name" "$(cut -d' ' -f1 <<<"$times" | median)" \
        "$(cut -d' ' -f2 <<<"$times" | median)"
}

report "/bin/true (process floor)" "$(measure /bin/true)"
all=''
for example in examples/*.{kvr,kvrc,quad,vlp,vrx}; do
    times=$(measure "$program" thumbnail -s "$size" "$example" "$out/thumbnail.png")
    report "$(basename "$example")" "$times"
    all+=$times$'\n'
done
report "all files, $size px" "$(sed '/^$/d' <<<"$all")"
