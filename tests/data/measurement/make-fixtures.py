#!/usr/bin/env python3
"""Writes the measurement-file fixtures of the tests. Every file is ours: the
values are computed here, not copied from any instrument's or tool's files.

    tests/data/measurement/make-fixtures.py
"""
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def write(name, text, newline="\n"):
    (HERE / name).write_bytes(text.replace("\n", newline).encode("utf-8"))


def lab_of_rgb(r, g, b):
    # A plausible printed colour for a device value: not a colour science
    # model, only distinct and in range.
    lightness = 8 + 0.33 * (0.3 * r + 0.59 * g + 0.11 * b)
    return round(lightness, 2), round((r - g) * 0.28, 2), round((g - b) * 0.24, 2)


def table(fields, rows, separator="\t", trailing=""):
    lines = ["BEGIN_DATA_FORMAT", separator.join(fields) + trailing, "END_DATA_FORMAT",
             f"NUMBER_OF_SETS {len(rows)}", "BEGIN_DATA"]
    lines += [separator.join(str(value) for value in row) + trailing for row in rows]
    lines.append("END_DATA")
    return "\n".join(lines) + "\n"


def rgb_chart(rows, columns):
    result = []
    for row in range(rows):
        for column in range(columns):
            r = round(255 * column / (columns - 1))
            g = round(255 * row / (rows - 1))
            b = round(255 * ((row + column) % 3) / 2)
            sample_id = f"{chr(ord('A') + row)}{column + 1}"
            result.append([sample_id, f'"patch {sample_id}"', r, g, b, *lab_of_rgb(r, g, b)])
    return result


LAB_FIELDS = ["SAMPLE_ID", "SAMPLE_NAME", "RGB_R", "RGB_G", "RGB_B", "LAB_L", "LAB_A", "LAB_B"]
CGATS_HEADER = """CGATS.17
ORIGINATOR\t"inkpeek tests"
DESCRIPTOR\t"RGB chart, four rows of six"
CREATED\t"06/20/2022"
INSTRUMENTATION\t"i1Pro 2"
MEASUREMENT_SOURCE\t"Illumination=D50"
NUMBER_OF_FIELDS 8
"""

# CGATS.17 with L*a*b*, 24 patches named A1 ... D6.
write("cgats17-lab.cgats", CGATS_HEADER + table(LAB_FIELDS, rgb_chart(4, 6)))


# An IT8.7/2-style reference file: XYZ only, no device values.
def xyz_rows():
    rows = []
    for row in range(3):
        for column in range(4):
            y = 5 + 80 * column / 3 + 3 * row
            rows.append([f"{chr(ord('A') + row)}{column + 1:02d}", round(y * 0.9642 * (1 + 0.1 * row), 4),
                         round(y, 4), round(y * 0.8249 * (1 - 0.1 * row), 4)])
    return rows


write("it8-reference-xyz.it8", """IT8.7/2
ORIGINATOR\t"inkpeek tests"
DESCRIPTOR\t"Reference values, XYZ only"
CREATED\t"March 2021"
MANUFACTURER\t"nobody"
NUMBER_OF_FIELDS 4
""" + table(["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"], xyz_rows(), separator=" "))

# The white of the D50 conversion: XYZ of the D50 white on the 0 to 100 scale,
# which is L* 100, a* 0, b* 0.
write("xyz-d50-white.cgats", """CGATS.17
NUMBER_OF_FIELDS 4
""" + table(["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"], [[1, 96.42, 100, 82.49], [2, 0, 0, 0]]))


# An Argyll-style .ti3: KEYWORD declarations, CMYK device values, XYZ, and a
# second table that is not the measurements.
def cmyk_rows():
    rows = []
    for i in range(10):
        c, m, y, k = (i * 11) % 100, (i * 23) % 100, (i * 37) % 100, 10 * (i % 4)
        value = 100 - 0.4 * c - 0.35 * m - 0.2 * y - 0.7 * k
        rows.append([i + 1, c, m, y, k, round(value * 0.95, 3), round(value, 3), round(value * 0.8, 3)])
    return rows


write("argyll-style.ti3", """CTI3

DESCRIPTOR "Argyll Calibration Target chart information 3"
ORIGINATOR "Argyll target"
CREATED "Sat Jun 20 10:11:12 2022"
KEYWORD "DEVICE_CLASS"
DEVICE_CLASS "OUTPUT"
KEYWORD "TARGET_INSTRUMENT"
TARGET_INSTRUMENT "X-Rite i1 Pro"
KEYWORD "COLOR_REP"
COLOR_REP "CMYK_XYZ"

NUMBER_OF_FIELDS 8
""" + table(["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X", "XYZ_Y", "XYZ_Z"], cmyk_rows(), " ") + """
CAL

KEYWORD "DEVICE_CLASS"
DEVICE_CLASS "DISPLAY"

NUMBER_OF_FIELDS 2
""" + table(["RGB_I", "RGB_R"], [[0, 0], [1, 1]], " "))

# A spreadsheet's tab-separated export: CR LF line ends, a tab after every
# line, a .txt name that only its first line makes a measurement file.
write("tab-export-crlf.txt", "CGATS.17\t\nORIGINATOR\t\"spreadsheet\"\t\nNUMBER_OF_FIELDS\t8\t\n"
      + table(LAB_FIELDS, rgb_chart(2, 3), trailing="\t"), newline="\r\n")

# A step wedge of one channel: GRAY from 0 to 100 % in eleven steps.
wedge = [[f"S{step}", 10 * step, round(96 - 92 * (1 - (1 - step / 10) ** 1.6), 2), 0.3, -0.8] for step in range(11)]
write("gray-step-wedge.cgats", "CGATS.17\nDESCRIPTOR \"Gray wedge\"\nNUMBER_OF_FIELDS 5\n"
      + table(["SAMPLE_ID", "GRAY", "LAB_L", "LAB_A", "LAB_B"], wedge))

# A .txt that is not a measurement file.
write("not-measurement.txt", "Notes for Tuesday\nCGATS.17 is the format we measure in.\n")

# Damaged files.
short = rgb_chart(2, 3)
short[2] = short[2][:-1]
write("row-shorter-than-format.cgats", CGATS_HEADER + table(LAB_FIELDS, short))
write("missing-end-data.cgats", CGATS_HEADER + table(LAB_FIELDS, rgb_chart(2, 3)).replace("END_DATA\n", ""))
cut = CGATS_HEADER + table(LAB_FIELDS, rgb_chart(2, 3))
write("cut-short.cgats", cut[: cut.index("B2")])
text = rgb_chart(2, 3)
text[1][5] = "bright"
write("text-in-number-field.cgats", CGATS_HEADER + table(LAB_FIELDS, text))
write("no-colour-fields.cgats", "CGATS.17\nNUMBER_OF_FIELDS 3\n"
      + table(["SAMPLE_ID", "RGB_R", "D_VIS"], [[1, 0, 1.5], [2, 255, 0.1]]))
write("include-directive.cgats", "CGATS.17\n.INCLUDE \"/etc/passwd\"\nNUMBER_OF_FIELDS 4\n"
      + table(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 0, 0]]))


# Files as instruments and tools write them.

def lab_rows(count):
    rows = []
    for i in range(count):
        rows.append([f"P{i + 1}", round(90 - 20 * i, 2), round(-10 + 7 * i, 2), round(15 - 5 * i, 2)])
    return rows


def lab_table(rows=None, separator=" "):
    return table(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], rows or lab_rows(3), separator=separator)


# Any first line names the sheet type when the field list and the data
# follow; some exports have no sheet-type line at all.
FIRST_LINES = {
    "first-line-iso28178.txt": "ISO28178\n",
    "first-line-is126422.cgats": "IS126422\n",
    "first-line-dcpro-target.txt": "DCPro Target\n",
    "first-line-hct.cgats": "HCT\n",
    "first-line-lower-case.txt": "cgats.17\n",
    "first-line-lgorowlength.txt": "LGOROWLENGTH 3\n",
    "first-line-descriptor.cgats": 'DESCRIPTOR "Measurements without a sheet type"\n',
}
for name, first in FIRST_LINES.items():
    write(name, first + 'ORIGINATOR "inkpeek tests"\nNUMBER_OF_FIELDS 4\n' + lab_table())


# Reflectance spectra of our own: a paper white (flat, 0.9), a flat perfect
# white (1.0) and smooth bumps of colour, 380 to 730 nm in 10 nm steps.
WAVELENGTHS = list(range(380, 740, 10))


def spectrum(i):
    if i == 0:
        return [1.0] * len(WAVELENGTHS)
    if i == 1:
        return [0.9] * len(WAVELENGTHS)
    centre = 420 + 55 * i
    width = 40 + 10 * (i % 3)
    return [round(0.05 + 0.8 * math.exp(-((nm - centre) / width) ** 2), 4) for nm in WAVELENGTHS]


SPECTRAL_PATCHES = 7


def spectral_rows(scale=1.0, with_lab=False):
    rows = []
    for i in range(SPECTRAL_PATCHES):
        c, m, y = (i * 17) % 100, (i * 29) % 100, (i * 41) % 100
        values = [round(v * scale, 4) for v in spectrum(i)]
        lab = [round(60 + i, 2), round(2.5 - i, 2), round(-3 + i, 2)] if with_lab else []
        rows.append([f"S{i + 1}", c, m, y, *lab, *values])
    return rows


SPECTRAL_NAMINGS = {
    "bands-named-long-with-nm.cgats": ("SPECTRAL_NM{}", 1.0),
    "bands-named-long.cgats": ("SPECTRAL_{}", 100.0),
    "bands-named-short.cgats": ("SPEC_{}", 1.0),
    "bands-named-nm.txt": ("nm{}", 100.0),
}
for name, (pattern, scale) in SPECTRAL_NAMINGS.items():
    fields = ["SAMPLE_ID", "CMY_C", "CMY_M", "CMY_Y"] + [pattern.format(nm) for nm in WAVELENGTHS]
    write(name, 'CGATS.17\nORIGINATOR "inkpeek tests"\nMEASUREMENT_SOURCE "Illumination=D50\tObserverAngle=2\"\n'
          + f"NUMBER_OF_FIELDS {len(fields)}\n" + table(fields, spectral_rows(scale)))

# L*a*b* for the 10° observer beside the spectra it came from: the spectra
# give D50 and 2°. Without spectra the file's own values stay.
lab_fields = ["SAMPLE_ID", "CMY_C", "CMY_M", "CMY_Y", "LAB_L", "LAB_A", "LAB_B"]
write("observer-10-with-bands.cgats", 'CGATS.17\nOBSERVER "10"\nNUMBER_OF_FIELDS 43\n'
      + table(lab_fields + [f"SPECTRAL_NM{nm}" for nm in WAVELENGTHS], spectral_rows(with_lab=True)))
write("observer-10-without-bands.cgats", 'CGATS.17\nWEIGHTING_FUNCTION "ILLUMINANT, D65"\n'
      + 'WEIGHTING_FUNCTION "OBSERVER, 10 degree"\nNUMBER_OF_FIELDS 4\n' + lab_table())

# XYZ on the 0 to 1 scale: Y 0.0957 is L* 36.97.
write("xyz-unit-scale.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + table(["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"],
              [[1, round(0.0957 * 0.9642, 6), 0.0957, round(0.0957 * 0.8249, 6)], [2, 0.9642, 1.0, 0.8249]]))

# A display's measurements, XYZ relative to its own white (a bluish D65 one
# with Y 100): white, a mid gray of the same chromaticity, the primaries.
DISPLAY_WHITE = (95.05, 100.0, 108.9)
display_rows = [
    [1, 100, 100, 100, *DISPLAY_WHITE],
    [2, 50, 50, 50, *[round(v * 0.2140, 4) for v in DISPLAY_WHITE]],
    [3, 100, 0, 0, 41.24, 21.26, 1.93],
    [4, 0, 100, 0, 35.76, 71.52, 11.92],
    [5, 0, 0, 100, 18.05, 7.22, 95.05],
    [6, 0, 0, 0, 0.19, 0.2, 0.22],
]
write("display-xyz.ti3", """CTI3

DESCRIPTOR "Argyll Calibration Target chart information 3"
ORIGINATOR "Argyll dispread"
KEYWORD "DEVICE_CLASS"
DEVICE_CLASS "DISPLAY"
COLOR_REP "RGB_XYZ"
NUMBER_OF_FIELDS 7
""" + table(["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"], display_rows, " "))

# Targets to be measured: device values only.
write("cmyk-target.cgats", "CTI1\nDESCRIPTOR \"A CMYK chart to print\"\nNUMBER_OF_FIELDS 5\n"
      + table(["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"],
              [[1, 0, 0, 0, 0], [2, 100, 0, 0, 0], [3, 0, 100, 0, 0], [4, 0, 0, 100, 0], [5, 0, 0, 0, 100],
               [6, 50, 50, 50, 0]], " "))
write("rgb-target.txt", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + table(["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B"], [[1, 255, 255, 255], [2, 255, 0, 0], [3, 0, 0, 0]]))

# A value in doubled quotes, as some tools write dates.
write("doubled-quotes.cgats", 'CGATS.17\nCREATED ""2020-07-11 10-08PM""\nDESCRIPTOR "say ""cheese"""\n'
      + "NUMBER_OF_FIELDS 4\n" + lab_table())

# A free-text block of a profiler's arguments, with quotes and backslashes.
write("args-block.ti3", 'CTI3\nDESCRIPTOR "profile data"\nBEGIN_ARGYLL_COLPROF_ARGS\n'
      + '-v -D "My \\"best\\" paper" -O C:\\profiles\\paper.icc\n"unbalanced\nEND_ARGYLL_COLPROF_ARGS\n'
      + "NUMBER_OF_FIELDS 4\n" + lab_table())

# No NUMBER_OF_FIELDS nor NUMBER_OF_SETS; counts that do not match.
write("no-counts.cgats", "CGATS.17\n" + lab_table().replace("NUMBER_OF_SETS 3\n", ""))
write("wrong-counts.cgats", "CGATS.17\nNUMBER_OF_FIELDS 9\n" + lab_table().replace("NUMBER_OF_SETS 3", "NUMBER_OF_SETS 40"))

# A second END_DATA after the first.
write("second-end-data.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n" + lab_table() + "END_DATA\n")

# Decimal commas, and a file that mixes commas into names beside points.
write("decimal-commas.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + lab_table([["P1", "52,5", "-3,25", "10"], ["P2", "30", "0,5", "-1,75"]]))

# Tab-separated rows with an empty cell, which blanks alone cannot split.
write("tab-split-rows.txt", "CGATS.17\nNUMBER_OF_FIELDS 5\n"
      + table(["SAMPLE_ID", "SAMPLE_NAME", "LAB_L", "LAB_A", "LAB_B"],
              [["A1", "", 50, 1, 2], ["A2", "paper white", 95, 0, 2], ["A3", "dark", 10, 0, 0]]))

# One row that no split reads, among good ones; and a file of only such rows.
write("some-rows-fail.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + lab_table([["P1", 50, 0, 0], ["P2", 60, 1], ["P3", 70, 2, 2]]))
write("all-rows-fail.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n" + lab_table([["P1", 50], ["P2", 60, 1, 2, 3]]))

# Header lines as people write them: a line of free text, a comment, a
# repeated keyword, a quote left open, a tab inside quotes, an empty value.
write("header-oddities.cgats", "CGATS.17\nDate: 06/20/2022 (written by hand)\n# a comment\n"
      + 'NOTE "first"\nNOTE "second"\nCREATED "06/20/2022\t#Time: 10:08"\nDESCRIPTOR "left open\n'
      + "ORIGINATOR\nNUMBER_OF_FIELDS 4 # four\n" + lab_table())

# Line ends of every kind in one file: CR alone, CR CR LF, LF, CR LF.
mixed = "CGATS.17\nNUMBER_OF_FIELDS 4\n" + lab_table()
lines = mixed.split("\n")
ends = ["\r", "\r\r\n", "\n", "\r\n"]
(HERE / "mixed-line-ends.cgats").write_bytes(
    "".join(line + ends[i % len(ends)] for i, line in enumerate(lines[:-1])).encode("utf-8"))


# Spectral fields in the other spellings seen: with an underscore before the
# wavelength, and NM_ alone.
for name, (pattern, scale) in {
    "bands-named-long-nm-underscore.cgats": ("SPECTRAL_NM_{}", 1.0),
    "bands-named-nm-underscore.cgats": ("NM_{}", 100.0),
}.items():
    fields = ["SAMPLE_ID", "CMY_C", "CMY_M", "CMY_Y"] + [pattern.format(nm) for nm in WAVELENGTHS]
    write(name, 'CGATS.17\nORIGINATOR "inkpeek tests"\n'
          + f"NUMBER_OF_FIELDS {len(fields)}\n" + table(fields, spectral_rows(scale)))


# The pairs layout: each set names its wavelengths, SPECTRAL_NM and
# SPECTRAL_VAL in turn, and goes on over several lines, six pairs a line.
def pairs_file():
    fields = ["SAMPLE_ID", "CMY_C", "CMY_M", "CMY_Y"]
    for _ in WAVELENGTHS:
        fields += ["SPECTRAL_NM", "SPECTRAL_VAL"]
    lines = ["CGATS.17", 'ORIGINATOR "inkpeek tests"', f"NUMBER_OF_FIELDS {len(fields)}", "BEGIN_DATA_FORMAT"]
    lines += [" ".join(fields[i:i + 10]) for i in range(0, len(fields), 10)]
    lines += ["END_DATA_FORMAT", f"NUMBER_OF_SETS {SPECTRAL_PATCHES}", "BEGIN_DATA"]
    for row in spectral_rows():
        lines.append(" ".join(str(v) for v in row[:4]))
        pairs = [f"{nm} {value}" for nm, value in zip(WAVELENGTHS, row[4:])]
        lines += [" ".join(pairs[i:i + 6]) for i in range(0, len(pairs), 6)]
    lines.append("END_DATA")
    return "\n".join(lines) + "\n"


write("bands-in-pairs-over-lines.txt", pairs_file())

# Sets of L*a*b* that each go on over two lines.
over_lines = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
over_lines += "NUMBER_OF_SETS 3\nBEGIN_DATA\n"
for sample_id, l, a, b in lab_rows(3):
    over_lines += f"{sample_id} {l}\n{a} {b}\n"
write("sets-over-lines.cgats", over_lines + "END_DATA\n")

# Decimal commas in the numbers; a point in a name, which is text.
write("decimal-commas-point-in-name.cgats", "CGATS.17\nNUMBER_OF_FIELDS 5\n"
      + table(["SAMPLE_ID", "SAMPLE_NAME", "LAB_L", "LAB_A", "LAB_B"],
              [["P1", "v1.5", "52,5", "-3,25", "10"], ["P2", "paper", "30", "0,5", "-1,75"]], separator=" "))

# Cells that say there is no value: NaN, - and an empty cell between tabs,
# each in a patch of its own among good ones.
write("missing-values.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + lab_table([["P1", 50, 0, 0], ["P2", "NaN", 1, 1], ["P3", 60, "", 2], ["P4", 70, 3, "-"], ["P5", 80, 4, 4]],
                  separator="\t"))


# Spectra of a short range: 380 to 650 nm is read with its end value held
# beyond it; 620 to 700 nm spans too little to give colours.
def short_range(first, last):
    nms = list(range(first, last + 10, 10))
    fields = ["SAMPLE_ID"] + [f"SPECTRAL_NM{nm}" for nm in nms]
    rows = [["W", *([0.9] * len(nms))], ["G", *([0.2] * len(nms))]]
    return "CGATS.17\n" + f"NUMBER_OF_FIELDS {len(fields)}\n" + table(fields, rows, separator=" ")


write("bands-380-to-650.cgats", short_range(380, 650))
write("bands-620-to-700.cgats", short_range(620, 700))

# Reflectance as fractions, one patch of which fluoresces up to 2.2 at
# 440 to 460 nm: the file stays in fractions.
fluorescent = []
for i in range(SPECTRAL_PATCHES):
    values = spectrum(i)
    if i == 3:
        values = [2.2 if 440 <= nm <= 460 else v for nm, v in zip(WAVELENGTHS, values)]
    fluorescent.append([f"S{i + 1}", *values])
write("fluorescent-patch.cgats", "CGATS.17\n" + f"NUMBER_OF_FIELDS {1 + len(WAVELENGTHS)}\n"
      + table(["SAMPLE_ID"] + [f"SPECTRAL_NM{nm}" for nm in WAVELENGTHS], fluorescent, separator=" "))

# XYZ on the 0 to 100 scale of dark patches only: L* 6 to 15 (Y 0.66 to
# 1.92), not the 0 to 1 scale their largest Y alone would suggest.
dark = []
for i, lightness in enumerate([6, 9, 12, 15]):
    y = 100 * ((lightness + 16) / 116) ** 3 if lightness > 8 else 100 * lightness / 903.2963
    dark.append([f"D{i + 1}", round(y * 0.9642, 4), round(y, 4), round(y * 0.8249, 4)])
write("xyz-dark-hundred-scale.cgats", "CGATS.17\nNUMBER_OF_FIELDS 4\n"
      + table(["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"], dark, separator=" "))

# A display measured in absolute units: XYZ in cd/m² with a white of Y 240,
# RGB 0 to 255, no DEVICE_CLASS.
ABSOLUTE_WHITE = (228.1, 240.0, 261.4)
write("display-absolute-xyz.ti3", "CTI3\nORIGINATOR \"inkpeek tests\"\nNUMBER_OF_FIELDS 7\n"
      + table(["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"],
              [[1, 255, 255, 255, *ABSOLUTE_WHITE], [2, 128, 128, 128, *[round(v * 0.2158, 3) for v in ABSOLUTE_WHITE]],
               [3, 255, 0, 0, 98.9, 51.0, 4.6], [4, 0, 0, 0, 0.5, 0.5, 0.6]], separator=" "))

# Argyll target files: device values to print and the XYZ a profile expects
# of them (CTI1), and the same with the patches' places on the chart (CTI2).
TARGET_ROWS = [[1, 100, 100, 100, 95.05, 100, 108.9], [2, 100, 0, 0, 41.24, 21.26, 1.93],
               [3, 0, 0, 0, 0, 0, 0], [4, 50, 50, 50, 20.34, 21.4, 23.3]]
write("argyll-target.ti1", 'CTI1\n\nDESCRIPTOR "Argyll Calibration Target chart information 1"\n'
      + 'ORIGINATOR "Argyll targen"\nKEYWORD "COLOR_REP"\nCOLOR_REP "iRGB"\nNUMBER_OF_FIELDS 7\n'
      + table(["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"], TARGET_ROWS, separator=" "))
write("argyll-target.ti2", 'CTI2\n\nDESCRIPTOR "Argyll Calibration Target chart information 2"\n'
      + 'ORIGINATOR "Argyll printtarg"\nNUMBER_OF_FIELDS 8\n'
      + table(["SAMPLE_ID", "SAMPLE_LOC", "RGB_R", "RGB_G", "RGB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"],
              [[row[0], f'"A{row[0]}"', *row[1:]] for row in TARGET_ROWS], separator=" "))
