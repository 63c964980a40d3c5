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

render=()
compare=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$program" render "$out/a.kvr" -o "$out/a.png" >/dev/null
    end=$(date +%s%N)
    render+=($(( (end - start) / 1000 )))
    start=$(date +%s%N)
    "$program" compare "$out/a.kvr" "$out/b.kvr" --json >/dev/null
    end=$(date +%s%N)
    compare+=($(( (end - start) / 1000 )))
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
r=$(median "${render[@]}")
c=$(median "${compare[@]}")
awk -v r="$r" -v c="$c" -v n="$samples" 'BEGIN {
    printf "%d samples: render %.1f ms, compare %.1f ms, ratio %.2f (goal: at most 2)\n", n, r / 1000, c / 1000, c / r
}'
