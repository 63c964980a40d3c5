#!/usr/bin/env python3
"""Writes the measurement fixtures of the user-interface tests: a profiling
chart of 512 patches (an 8 x 8 x 8 RGB cube) whose patches are numbered, not
placed on chart rows. The L*a*b* values are the sRGB colours' own (D65 white
adapted to D50 by Bradford), not a measurement of any product."""

import itertools

def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

# sRGB to XYZ, D50-adapted (Bradford), as published with the sRGB standard's
# ICC profile; white D50 = (0.9642, 1, 0.8249).
M = [[0.4360747, 0.3850649, 0.1430804],
     [0.2225045, 0.7168786, 0.0606169],
     [0.0139322, 0.0971045, 0.7141733]]
WHITE = (0.9642, 1.0, 0.8249)

def f(t):
    return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29

def lab(rgb):
    lin = [linear(c / 255) for c in rgb]
    xyz = [sum(M[i][j] * lin[j] for j in range(3)) for i in range(3)]
    fx, fy, fz = (f(xyz[i] / WHITE[i]) for i in range(3))
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)

levels = [round(255 * i / 7) for i in range(8)]
rows = []
for n, (r, g, b) in enumerate(itertools.product(levels, repeat=3), start=1):
    L, a, bb = lab((r, g, b))
    rows.append(f"{n}\t{r}\t{g}\t{b}\t{L:.2f}\t{a:.2f}\t{bb:.2f}")

with open("numbered-rgb-chart-512.cgats", "w", encoding="ascii") as out:
    out.write("CGATS.17\nORIGINATOR\t\"inkpeek tests\"\nNUMBER_OF_FIELDS\t7\nBEGIN_DATA_FORMAT\n"
              "SAMPLE_ID\tRGB_R\tRGB_G\tRGB_B\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
              f"NUMBER_OF_SETS\t{len(rows)}\nBEGIN_DATA\n" + "\n".join(rows) + "\nEND_DATA\n")
