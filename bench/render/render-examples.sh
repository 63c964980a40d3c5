#!/usr/bin/env bash
# Times `inkpeek render` of every example as a whole process (start-up, load,
# layout, drawing, PNG encoding, writing), at --scale 1 and 2, and compares
# with a short matplotlib script that plots the same .quad curves to a PNG of
# the same pixel size. Prints the median of RUNS runs in milliseconds.
# Usage: bench/render/render-examples.sh [RUNS]   (after building build/inkpeek)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
program=build/inkpeek
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq python3-matplotlib >/dev/null
fi

median_ms() { # command...
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m/1000}'
}

printf '%-32s %10s %10s\n' example 'scale 1' 'scale 2'
for file in examples/*.kvr examples/*.kvrc examples/*.quad examples/*.vlp examples/*.vrx; do
    one=$(median_ms "$program" render "$file" -o "$out/a.png" --scale 1)
    two=$(median_ms "$program" render "$file" -o "$out/b.png" --scale 2)
    printf '%-32s %8s ms %8s ms\n' "$(basename "$file")" "$one" "$two"
done

cat > "$out/plot.py" <<'PY'
import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()
inks = lines[0][len("## QuadToneRIP"):].strip().split(",")
values = [float(l) for l in lines if l.strip() and not l.startswith("#")]
fig = plt.figure(figsize=(7.6, 5.4), dpi=float(sys.argv[3]) * 100)
for i, ink in enumerate(inks):
    plt.plot([v / 655.35 for v in values[i * 256:(i + 1) * 256]], label=ink)
plt.legend()
fig.savefig(sys.argv[2])
PY
quad=examples/warm-neutral-8ink.quad
m1=$(median_ms /usr/bin/python3 "$out/plot.py" "$quad" "$out/m1.png" 1)
m2=$(median_ms /usr/bin/python3 "$out/plot.py" "$quad" "$out/m2.png" 2)
i1=$(median_ms "$program" render "$quad" -o "$out/q1.png" --scale 1)
i2=$(median_ms "$program" render "$quad" -o "$out/q2.png" --scale 2)
printf '\n%-32s %8s ms %8s ms\n' 'matplotlib, same .quad' "$m1" "$m2"
printf '%-32s %8s ms %8s ms\n' 'inkpeek, same .quad' "$i1" "$i2"
awk -v a="$i1" -v b="$m1" -v c="$i2" -v d="$m2" 'BEGIN { printf "inkpeek / matplotlib: %.3f at scale 1, %.3f at scale 2\n", a / b, c / d }'
