#!/usr/bin/env bash
# Whole-process time of `inkpeek compare A B --json` for two profiles of
# SAMPLES L*a*b* samples (default 500000) against `inkpeek render A` of one
# of them, run alternately; prints the medians of RUNS runs and their ratio.
# The goal: compare takes at most twice as long as render.
# Usage: bench/compare/compare-vs-render.sh [RUNS] [SAMPLES]   (after building build/inkpeek)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-7}
samples=${2:-500000}
program=build/inkpeek
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Two measurements of the same made-up patches: B is A with instrument noise.
python3 - "$out" "$samples" <<'PY'
import json, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(5)
a = [(rng.uniform(5, 98), rng.uniform(-80, 80), rng.uniform(-80, 90)) for _ in range(count)]
for name, noise in (("a.kvr", 0.0), ("b.kvr", 0.4)):
    samples = ",".join('{"L":%.2f,"a":%.2f,"b":%.2f}' % (L + rng.gauss(0, noise), x + rng.gauss(0, noise), y + rng.gauss(0, noise))
                       for L, x, y in a)
    with open(f"{folder}/{name}", "w") as f:
        f.write('{"version":3,"profileName":"%s","inkComponents":[{"name":"K"}],"samples":[%s]}' % (name, samples))
PY

# Wall time, and CPU time (user + system), which a busy shared machine
# disturbs less; both in milliseconds.
measure() { # name command...
    local name=$1; shift
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2> "$out/time"
    read -r wall user system < "$out/time"
    awk -v w="$wall" -v u="$user" -v s="$system" -v n="$name" 'BEGIN { printf "%s %d %d\n", n, w * 1000, (u + s) * 1000 }' >> "$out/times"
}
for _ in $(seq "$runs"); do
    measure render "$program" render "$out/a.kvr" -o "$out/a.png"
    measure compare "$program" compare "$out/a.kvr" "$out/b.kvr" --json
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
for column in 2 3; do
    r=$(awk -v c=$column '$1 == "render" { print $c }' "$out/times" | median)
    c=$(awk -v c=$column '$1 == "compare" { print $c }' "$out/times" | median)
    label=$([ $column = 2 ] && echo wall || echo cpu)
    awk -v r="$r" -v c="$c" -v n="$samples" -v l="$label" 'BEGIN {
        printf "%d samples, %s time: render %.0f ms, compare %.0f ms, ratio %.2f (goal: at most 2)\n", n, l, r, c, c / r
    }'
done
