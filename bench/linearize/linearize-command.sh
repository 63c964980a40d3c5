#!/usr/bin/env bash
# Whole-process time of `inkpeek linearize` for a 10-ink .quad and a
# 129-step wedge (plain table, 0.3 L* of noise), run alternately with
# `inkpeek info` of the same wedge (starting the program and reading the
# file); prints the medians of RUNS runs. The goal: linearize well under
# 50 ms.
# Usage: bench/linearize/linearize-command.sh [RUNS]   (after building build/inkpeek)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
program=build/inkpeek
curves=tests/data/linearize/ten-inks.quad
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 - "$out/wedge.txt" <<'PY'
import math, random, sys
rng = random.Random(3)
with open(sys.argv[1], "w") as f:
    f.write("GRAY\tLAB_L\tLAB_A\tLAB_B\n")
    for i in range(129):
        x = 100 * i / 128
        L = 96 - 0.7 * x + 6 * math.sin(math.pi * x / 100) + rng.gauss(0, 0.3)
        f.write("%g\t%.2f\t0.5\t1.0\n" % (x, L))
PY

measure() { # name command...
    local name=$1; shift
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2> "$out/time"
    read -r wall user system < "$out/time"
    awk -v w="$wall" -v u="$user" -v s="$system" -v n="$name" 'BEGIN { printf "%s %.1f %.1f\n", n, w * 1000, (u + s) * 1000 }' >> "$out/times"
}
for _ in $(seq "$runs"); do
    measure info "$program" info "$out/wedge.txt"
    measure linearize "$program" linearize "$curves" "$out/wedge.txt" -o "$out/new.quad"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
for column in 2 3; do
    i=$(awk -v c=$column '$1 == "info" { print $c }' "$out/times" | median)
    l=$(awk -v c=$column '$1 == "linearize" { print $c }' "$out/times" | median)
    label=$([ $column = 2 ] && echo wall || echo cpu)
    awk -v i="$i" -v l="$l" -v x="$label" 'BEGIN {
        printf "129 steps, 10 inks, %s time: linearize %.1f ms (goal: well under 50), info of the wedge %.1f ms\n", x, l, i
    }'
done
