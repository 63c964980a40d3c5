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
