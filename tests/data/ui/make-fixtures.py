#!/usr/bin/env python3
"""Writes the wedge fixtures of the picture tests (run in this folder; the
chart fixture is make-chart-fixtures.py's). Made-up
values, not measurements.

rgb-grey-wedge-with-bend.cgats: 21 RGB grey steps from paper (L* 95) to black
(L* 5); L* departs from the straight line by -6 * sin(pi * t)^2 * t / 0.75 at
tone t (0...1), most (-4.3 L*) at 60 %; a* drifts from 0.5 to 2.0 and b* from
-2.0 (a brightened paper) to +4.0 (a warm ink).

k-only-cmyk-wedge.cgats: 11 steps of K 0...100 with C = M = Y = 0; L* from
94 to 12 bowed 3 L* lighter in the middle; a* 0, b* from -1 to -3 (cool).
"""
import math

def write(name, fields, rows):
    with open(name, "w", encoding="utf-8", newline="\n") as out:
        out.write("CGATS.17\n"
                  "ORIGINATOR\t\"inkpeek tests\"\n"
                  f"NUMBER_OF_FIELDS\t{len(fields)}\n"
                  "BEGIN_DATA_FORMAT\n" + "\t".join(fields) + "\nEND_DATA_FORMAT\n"
                  f"NUMBER_OF_SETS\t{len(rows)}\n"
                  "BEGIN_DATA\n" + "\n".join(rows) + "\nEND_DATA\n")

rows = []
for i in range(21):
    rgb = round(255 * (1 - i / 20))
    t = 1 - rgb / 255
    L = 95 - 90 * t - 6 * math.sin(math.pi * t) ** 2 * t / 0.75
    a = 0.5 + 1.5 * t
    b = -2 + 6 * t
    rows.append(f"{i + 1}\t{rgb}\t{rgb}\t{rgb}\t{L:.2f}\t{a:.2f}\t{b:.2f}")
write("rgb-grey-wedge-with-bend.cgats", ["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "LAB_L", "LAB_A", "LAB_B"], rows)

rows = []
for i in range(11):
    k = 10 * i
    t = k / 100
    L = 94 - 82 * t + 3 * math.sin(math.pi * t)
    rows.append(f"K{k}\t0\t0\t0\t{k}\t{L:.2f}\t0.00\t{-1 - 2 * t:.2f}")
write("k-only-cmyk-wedge.cgats", ["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"], rows)

# grey-wedge-repeated-in-random-order.cgats: 5 RGB grey steps, each measured
# three times, in a shuffled order.
order = [7, 2, 12, 0, 9, 14, 4, 11, 1, 6, 13, 3, 10, 5, 8]
rows = []
for n, index in enumerate(order):
    step, repeat = divmod(index, 3)
    rgb = 255 - 64 * step if step < 4 else 0
    L = 95 - 20 * step + 0.1 * (repeat - 1)
    rows.append(f"{n + 1}\t{rgb}\t{rgb}\t{rgb}\t{L:.2f}\t0.20\t-0.40")
write("grey-wedge-repeated-in-random-order.cgats",
      ["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "LAB_L", "LAB_A", "LAB_B"], rows)
