#!/usr/bin/env python3
"""Writes pairs of files to compare, made from the examples of this folder:
a linearization before and after (.quad), a profile measured twice (.kvr, V3),
an ink component re-measured (.kvrc) and a grey wedge before and after
linearization (.cgats). Usage: make-compare-pairs.py OUTDIR.
Deterministic; nothing here is a real measurement."""

import json
import math
import os
import random
import sys

here = os.path.dirname(os.path.abspath(__file__))
out = sys.argv[1] if len(sys.argv) > 1 else "."
os.makedirs(out, exist_ok=True)
rng = random.Random(13)


def bump(i, centre, width, height):
    return height * math.exp(-((i - centre) / width) ** 2)


# Linearization: after the second pass K gives 3 % more ink around 60 % input,
# LK 2 % less around 30 %, and the rest is unchanged.
lines = open(os.path.join(here, "warm-neutral-8ink.quad"), encoding="utf-8").read().split("\n")
marker = next(i for i, line in enumerate(lines) if line.strip() == "# K curve")
changes = {0: (153, 18, 3.0), 6: (77, 14, -2.0)}
after = list(lines)
for block, (centre, width, height) in changes.items():
    start = marker + 257 * block + 1
    for i in range(256):
        value = float(lines[start + i])
        if value > 0:
            value = max(0.0, min(65535.0, value + bump(i, centre, width, height) * 655.35))
        after[start + i] = str(int(round(value)))
with open(os.path.join(out, "before.quad"), "w", encoding="utf-8") as f:
    f.write("\n".join(lines))
with open(os.path.join(out, "after.quad"), "w", encoding="utf-8") as f:
    f.write("\n".join(after))

# A profile measured twice: instrument noise everywhere, and the dark patches
# drifting warmer on the second day.
profile = json.load(open(os.path.join(here, "studio-gamut-v3.kvr"), encoding="utf-8"))
again = json.loads(json.dumps(profile))
again["profileName"] += ", measured again"
for sample in again["samples"]:
    dark = max(0.0, (40 - sample["L"]) / 40)
    sample["L"] = round(sample["L"] + rng.gauss(0, 0.35), 2)
    sample["a"] = round(sample["a"] + rng.gauss(0, 0.3) + 1.5 * dark, 2)
    sample["b"] = round(sample["b"] + rng.gauss(0, 0.3) + 3.0 * dark, 2)
for name, value in (("first-measurement.kvr", profile), ("second-measurement.kvr", again)):
    with open(os.path.join(out, name), "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)

# An ink component whose ramp was re-measured with fewer patches.
component = json.load(open(os.path.join(here, "light-black.kvrc"), encoding="utf-8"))
remeasured = json.loads(json.dumps(component))
# Its ramp ("lab") is a list of [L, a, b]; the midtones came out darker.
ramp = [lab for lab in component["lab"] if len(lab) == 3]
remeasured["lab"] = [[round(L - 2.5 * math.sin(math.pi * i / (len(ramp) - 1)), 2), a, round(b + 0.8, 2)]
                     for i, (L, a, b) in enumerate(ramp)][::2]
remeasured["quad"][1] = [round(v * 0.97) for v in remeasured["quad"][1]]
for name, value in (("component.kvrc", component), ("component-remeasured.kvrc", remeasured)):
    with open(os.path.join(out, name), "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)

# A grey wedge before and after a linearization pass, the second printed on a
# warmer paper: L* now close to the straight line, every step warmer.
CGATS_HEAD = ("CGATS.17\nORIGINATOR\t\"inkpeek examples\"\nNUMBER_OF_FIELDS\t7\nBEGIN_DATA_FORMAT\n"
              "SAMPLE_ID\tRGB_R\tRGB_G\tRGB_B\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n")
wedge = open(os.path.join(here, "rag-grey-wedge.cgats"), encoding="utf-8").read()
rows = wedge[wedge.index("BEGIN_DATA\n") + len("BEGIN_DATA\n"):wedge.index("END_DATA\n", wedge.index("BEGIN_DATA\n"))].split("\n")
relinearized = []
for row in rows:
    if not row:
        continue
    sample, r, g, b, L, a, bb = row.split("\t")
    t = 1 - int(r) / 255
    straight = 95.6 - 79.1 * t
    relinearized.append("\t".join([sample, r, g, b, f"{straight + 0.6 * math.sin(3 * math.pi * t) + rng.gauss(0, 0.15):.2f}",
                                   f"{float(a) + 0.6:.2f}", f"{float(bb) + 2.2:.2f}"]))
for name, data in (("wedge-before.cgats", [row for row in rows if row]), ("wedge-after.cgats", relinearized)):
    with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(CGATS_HEAD + f"NUMBER_OF_SETS\t{len(data)}\nBEGIN_DATA\n" + "\n".join(data) + "\nEND_DATA\n")
