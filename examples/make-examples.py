#!/usr/bin/env python3
"""Writes the example files of this folder, one of each kind inkpeek reads.

All of it is made up here: plausible inks, papers and curves, not measurements
of real products. Run it from this folder; the output is deterministic."""

import json
import math

# --- colour helpers: sRGB (D65) to CIE L*a*b* relative to D50 -------------

def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

# Bradford-adapted sRGB to XYZ D50 matrix (as in ICC profiles).
SRGB_TO_XYZ_D50 = [
    [0.4360747, 0.3850649, 0.1430804],
    [0.2225045, 0.7168786, 0.0606169],
    [0.0139322, 0.0971045, 0.7141733],
]
WHITE_D50 = (0.9642, 1.0, 0.8249)


def lab_from_linear_rgb(r, g, b):
    xyz = [sum(m * v for m, v in zip(row, (r, g, b))) for row in SRGB_TO_XYZ_D50]
    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = (f(v / w) for v, w in zip(xyz, WHITE_D50))
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def lab(L, a, b):
    return {"L": round(L, 2), "a": round(a, 2), "b": round(b, 2)}


def mix(p, q, t):
    return tuple(x + (y - x) * t for x, y in zip(p, q))


def write_json(name, value):
    with open(name, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


PAPER = (95.8, 0.4, -2.1)
# Full-strength colour of each ink on that paper.
INKS = {
    "K": (14.5, 0.3, -0.8),
    "LK": (42.0, 0.2, -1.2),
    "LLK": (66.5, 0.1, -1.5),
    "C": (55.0, -37.0, -50.0),
    "M": (48.0, 74.0, -3.0),
    "Y": (89.0, -5.0, 93.0),
    "LC": (71.0, -24.0, -31.0),
    "LM": (69.0, 43.0, -11.0),
}


def ramp(ink, steps=21):
    """Paper to full ink, evenly in ink amount, with a little dot gain."""
    rows = []
    for i in range(steps):
        t = i / (steps - 1)
        gained = 1 - (1 - t) ** 1.35
        rows.append([round(v, 2) for v in mix(PAPER, INKS[ink], gained)])
    return rows


def ink_curve(start, peak_at, end, limit, length=256):
    """A QuadToneRIP-style ink curve: rises from `start` to a peak at `peak_at`
    and falls back towards `end` (fractions of the input), scaled to `limit`
    of 65535."""
    values = []
    for i in range(length):
        x = i / (length - 1)
        if x <= start:
            v = 0.0
        elif x <= peak_at:
            t = (x - start) / (peak_at - start)
            v = math.sin(t * math.pi / 2) ** 2
        elif end <= peak_at:
            v = 1.0
        else:
            t = min(1.0, (x - peak_at) / (end - peak_at))
            v = 1 - 0.85 * math.sin(t * math.pi / 2) ** 2
        values.append(int(round(v * limit * 65535)))
    return values


# --- KVR ink profile, version 1 ----------------------------------------------

write_json("warm-carbon-v1.kvr", {
    "profileName": "Warm Carbon 6-ink",
    "version": 1,
    "KVRInkComponents": {
        # Member order here is deliberately not the display order.
        "LC10": {"ink": "LC10", "lab": ramp("LC", 11)},
        "lk": {"ink": "lk", "lab": ramp("LK")},
        "K": {"ink": "K", "lab": ramp("K")},
        "LLK": {"ink": "LLK", "lab": ramp("LLK")},
        "LC2": {"ink": "LC2", "lab": ramp("LC", 11)},
        "m": {"ink": "m", "lab": ramp("M", 11), "notes": "toning only"},
    },
})

# --- KVR profile, version 3: 729 colour patches plus a 121-step neutral ramp -

samples = []
levels = 9
for ci in range(levels):
    for mi in range(levels):
        for yi in range(levels):
            c, m, y = ci / (levels - 1), mi / (levels - 1), yi / (levels - 1)
            # Subtractive mixing in linear light, with some unwanted absorption
            # of every ink, as real inks have.
            r = (1 - 0.88 * c) * (1 - 0.10 * m) * (1 - 0.02 * y)
            g = (1 - 0.30 * c) * (1 - 0.86 * m) * (1 - 0.08 * y)
            b = (1 - 0.12 * c) * (1 - 0.25 * m) * (1 - 0.90 * y)
            L, a, bb = lab_from_linear_rgb(0.9 * r, 0.9 * g, 0.88 * b)
            samples.append(lab(L, a, bb))
for i in range(121):
    t = i / 120
    samples.append(lab(*mix(PAPER, INKS["K"], 1 - (1 - t) ** 1.4)))

write_json("studio-gamut-v3.kvr", {
    "version": 3,
    "profileName": "Studio Gamut, Baryta Satin",
    "inkComponents": [{"name": n} for n in ["K", "C", "M", "Y", "LC", "LM", "LK", "LLK"]],
    "samples": samples,
})

# --- KVR ink component -------------------------------------------------------

write_json("light-black.kvrc", {
    "ink": "LK",
    "inkList": ["K", "LK", "LLK"],
    "quad": [
        ink_curve(0.55, 1.0, 1.0, 0.62),
        ink_curve(0.18, 0.62, 1.0, 0.46),
        ink_curve(0.0, 0.28, 0.7, 0.38),
    ],
    "lab": ramp("LK") + [[50.0, 1.0]],  # a damaged last row, as happens
    "notes": "Light black split for a warm carbon set",
})

# --- QuadToneRIP curve file: 8 inks, warm neutral ----------------------------

quad_inks = ["K", "C", "M", "Y", "LC", "LM", "LK", "LLK"]
quad_curves = {
    "K": ink_curve(0.52, 1.0, 1.0, 0.60),
    "C": [0] * 256,
    "M": ink_curve(0.10, 0.55, 1.0, 0.035),
    "Y": ink_curve(0.05, 0.50, 1.0, 0.05),
    "LC": [0] * 256,
    "LM": ink_curve(0.02, 0.35, 0.9, 0.04),
    "LK": ink_curve(0.20, 0.65, 1.0, 0.45),
    "LLK": ink_curve(0.0, 0.30, 0.75, 0.36),
}
with open("warm-neutral-8ink.quad", "w", encoding="utf-8", newline="\n") as f:
    f.write("## QuadToneRIP " + ",".join(quad_inks) + "\n")
    f.write("# Warm neutral on Hahnemühle Photo Rag 308\n")
    f.write("# Ink limits: K 60%, LK 45%, LLK 36%; toned with M, Y and LM\n")
    f.write("# Made by hand for the inkpeek examples\n")
    for ink in quad_inks:
        f.write(f"# {ink} curve\n")
        f.writelines(f"{v}\n" for v in quad_curves[ink])

# --- VLP linearization process -----------------------------------------------

targets = [lab(*mix(PAPER, INKS["K"], i / 20)) for i in range(21)]
measured = [lab(*mix(PAPER, INKS["K"], 1 - (1 - i / 20) ** 1.5)) for i in range(21)]
write_json("photo-rag-linearization.vlp", {
    "processName": "Photo Rag 308, warm carbon",
    "printer": "Epson SC-P900",
    "paper": "Hahnemühle Photo Rag 308",
    "notes": "Second pass after the paper change",
    "correctionCurveType": "linear",
    "correctionCurveArray": [round((i / 32) ** 1.45, 5) for i in range(33)],
    "targetCIELab": targets,
    "smoothedMeasurements": measured,
    "originalMeasurements": measured,
})

# --- VRX profile, curve-list form with a soft proof ---------------------------

vrx_inks = ["# K curve", "# C curve", "# M curve", "# Y curve", "# LC curve", "# LM curve", "# LK curve", "# LLK curve"]
write_json("matte-8ink.vrx", {
    "version": 2,
    "name": "Matte 8-ink, cool neutral",
    "profileName": "matte-8ink-v2",
    "kind": "profile",
    "mode": "matte",
    "device": {"driver": "P900 8-channel", "channels": 8},
    "print": {"resolution": "2880x1440"},
    "inkList": vrx_inks,
    "quadCurves": [
        ink_curve(0.50, 1.0, 1.0, 0.58),
        ink_curve(0.08, 0.50, 1.0, 0.04),
        [0] * 256,  # unused channel: dropped from the preview
        [0] * 256,
        ink_curve(0.03, 0.40, 0.95, 0.05),
        [0] * 256,
        ink_curve(0.18, 0.62, 1.0, 0.44),
        ink_curve(0.0, 0.28, 0.72, 0.37),
    ],
    "inputs": {"Gray": {"K": [0, 0.5, 1]}},
    "softProofLab": [lab(*mix((96.2, -0.3, -3.4), (13.8, -0.6, -2.9), 1 - (1 - i / 31) ** 1.3)) for i in range(32)],
    "linearization": {"correction": [i / 16 for i in range(17)]},
    "printer": "Epson SC-P900",
    "paper": "Canson Rag Photographique",
})


# --- a measurement file: an RGB chart as a spectrophotometer run saves it ---
# Twelve columns of hues by nine rows of tones, printed on a paper whose white
# is L* 95 and whose black is L* 12: the display values are squeezed into that
# range before the conversion.

def printed_lab(r, g, b):
    lin = [srgb_to_linear(c / 255) for c in (r, g, b)]
    L, a, bb = lab_from_linear_rgb(*lin)
    return 12 + L * 0.83, a * 0.82, bb * 0.82 + 1.5


def chart_rgb(row, column):
    if row == 8:  # the last row: a neutral wedge
        v = round(255 * column / 11)
        return v, v, v
    hue = column / 12
    tone = (row + 1) / 9
    sector = hue * 6
    x = 1 - abs(sector % 2 - 1)
    r, g, b = [(1, x, 0), (x, 1, 0), (0, 1, x), (0, x, 1), (x, 0, 1), (1, 0, x)][int(sector) % 6]
    # Light tints above, deep shades below.
    if tone <= 0.5:
        r, g, b = (1 - (1 - c) * tone * 2 for c in (r, g, b))
    else:
        r, g, b = (c * (2 - tone * 2) + 0.15 * (tone * 2 - 1) * c for c in (r, g, b))
    return tuple(round(255 * c) for c in (r, g, b))


rows = []
for row in range(9):
    for column in range(12):
        r, g, b = chart_rgb(row, column)
        L, a, bb = printed_lab(r, g, b)
        rows.append(f"{chr(ord('A') + row)}{column + 1}\t{r}\t{g}\t{b}\t{L:.2f}\t{a:.2f}\t{bb:.2f}")

def write_rgb_lab_cgats(name, descriptor, created, rows, source=None):
    """A CGATS.17 file of SAMPLE_ID, RGB and L*a*b* rows, as an i1Pro run saves it."""
    with open(name, "w", encoding="utf-8", newline="\n") as out:
        out.write("CGATS.17\n"
                  "ORIGINATOR\t\"inkpeek examples\"\n"
                  f"DESCRIPTOR\t\"{descriptor}\"\n"
                  f"CREATED\t\"{created}\"\n"
                  "INSTRUMENTATION\t\"i1Pro 2\"\n"
                  + (f"MEASUREMENT_SOURCE\t\"{source}\"\n" if source else "") +
                  "NUMBER_OF_FIELDS\t7\n"
                  "BEGIN_DATA_FORMAT\n"
                  "SAMPLE_ID\tRGB_R\tRGB_G\tRGB_B\tLAB_L\tLAB_A\tLAB_B\n"
                  "END_DATA_FORMAT\n"
                  f"NUMBER_OF_SETS\t{len(rows)}\n"
                  "BEGIN_DATA\n" + "\n".join(rows) + "\nEND_DATA\n")


write_rgb_lab_cgats("rag-photo-chart.cgats", "RGB chart on a matte rag paper", "06/20/2022", rows,
                    source="Illumination=D50\tObserverAngle=2\tWhiteBase=Abs\tFilter=No")

# --- a measured grey wedge: 21 RGB greys, each printed three times ----------
# As instrument software saves a wedge read in random order: every step three
# times, shuffled, with a little instrument noise. The print is too dark in
# the three-quarter tones (most, about 7 L*, near 70 %), and its tone moves
# from the paper's slight warmth to a cool black.

import random

wedge_rng = random.Random(24)
patches = []
for step in range(21):
    v = round(255 * (1 - step / 20))
    t = 1 - v / 255
    L = 95.6 - 79.1 * t - 7.2 * math.sin(math.pi * t ** 1.4) ** 2 * t ** 0.8
    a = 0.4 + 0.8 * t
    b = 2.1 - 4.8 * t + 1.6 * t * t
    for _ in range(3):
        patches.append((v, L + wedge_rng.gauss(0, 0.15), a + wedge_rng.gauss(0, 0.08), b + wedge_rng.gauss(0, 0.08)))
wedge_rng.shuffle(patches)
rows = [f"{i + 1}\t{v}\t{v}\t{v}\t{L:.2f}\t{a:.2f}\t{b:.2f}" for i, (v, L, a, b) in enumerate(patches)]

write_rgb_lab_cgats("rag-grey-wedge.cgats", "RGB grey wedge on a matte rag paper, before linearization",
                    "06/21/2022", rows)
