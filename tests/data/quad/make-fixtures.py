#!/usr/bin/env python3
"""Writes the .quad fixtures of this folder: small files of our own that show
what real curve files look like in the wild. Run it from this folder."""

import math


def curve(index, length=256, peak=None):
    """A plausible ink curve: zero at first, rising smoothly, different per ink."""
    peak = peak if peak is not None else 65535 - 5000 * index
    start = 10 + 12 * index
    values = []
    for i in range(length):
        if i < start:
            values.append(0)
        else:
            t = (i - start) / max(1, 255 - start)
            values.append(int(round(peak * (t ** (1.2 + 0.1 * index)))))
    return values


def block(marker, values, eol="\n", value_format="{}"):
    return marker + eol + "".join(value_format.format(v) + eol for v in values)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def file_with(inks, header=None, eol="\n", comments=(), markers=None, final_eol=True):
    header = header if header is not None else "## QuadToneRIP " + ",".join(inks)
    text = header + eol + "".join(c + eol for c in comments)
    for j, ink in enumerate(inks):
        marker = markers[j] if markers else "# " + ink + " curve"
        text += block(marker, curve(j), eol)
    if not final_eol:
        text = text[: -len(eol)]
    return text


EIGHT = ["K", "C", "M", "Y", "LC", "LM", "LK", "LLK"]

write("four-inks.quad", file_with(["K", "C", "M", "Y"]))
write("six-inks.quad", file_with(["K", "C", "M", "Y", "LC", "LM"], comments=["# QuadToneRIP curve set", "# made by hand"]))
write("eight-inks.quad", file_with(EIGHT))
write("ten-inks.quad", file_with(EIGHT + ["OR", "GR"]))
write("compact-header-without-commas.quad",
      file_with(["K", "C", "M", "Y", "c", "m", "k"], header="## QuadToneRIP KCMYcmk"))
write("mk-first.quad", file_with(["MK", "C", "M", "Y"]))
write("markers-in-title-case.quad",
      file_with(["K", "C", "M", "Y"], markers=["# K Curve", "# C Curve", "# M Curve", "# Y Curve"]))

# Line endings: CR LF throughout, then a file mixing LF, CR LF and CR.
write("crlf-line-endings.quad", file_with(["K", "C", "M", "Y"], eol="\r\n"))
mixed = file_with(["K", "C", "M", "Y"])
lines = mixed.split("\n")
endings = ["\n", "\r\n", "\r"]
write("mixed-line-endings.quad", "".join(l + endings[i % 3] for i, l in enumerate(lines[:-1])))

write("no-final-newline.quad", file_with(["K", "C", "M", "Y"], final_eol=False))
write("hundreds-of-empty-lines-at-end.quad", file_with(["K", "C", "M", "Y"]) + "\n" * 300)
# Trailing blanks: spaces after every line, a tab too after the values.
write("trailing-spaces.quad", file_with(["K", "C"], eol="  \n").replace("0  \n", "0 \t\n"))

# Comment lines written by old Mac and Windows tools: a copyright sign and a
# diaeresis as single Mac Roman / Latin-1 bytes, not valid UTF-8.
latin = file_with(["K", "C", "M", "Y"], comments=["# \xa9 2009 Studio", "# Tint \xa8 warm"])
write("latin1-bytes-in-comments.quad", latin.encode("latin-1"))

# A spreadsheet error pasted in place of a value of the third curve.
damaged = file_with(EIGHT).split("\n")
third_block_value = 1 + 257 * 2 + 1 + 100
damaged[third_block_value] = "#DIV/0!"
write("spreadsheet-error-in-third-curve.quad", "\n".join(damaged))

# The first block holds 255 values, or 257.
short = file_with(["K", "C", "M", "Y"]).split("\n")
del short[1 + 200]
write("first-block-with-255-values.quad", "\n".join(short))
long = file_with(["K", "C", "M", "Y"]).split("\n")
long.insert(1 + 200, "32768")
write("first-block-with-257-values.quad", "\n".join(long))

# Curves from an old merge: numbers only, no marker lines at all.
merged = "## QuadToneRIP K,C,M,Y\n" + "".join("".join(f"{v}\n" for v in curve(j)) for j in range(4))
write("merged-without-markers.quad", merged)

# A DOS end-of-file byte right after the last number.
write("dos-eof-after-last-number.quad", file_with(["K", "C", "M", "Y"], final_eol=False) + "\x1a")

# The curve-merging tool's layout: no marker lines, a few comment lines of its
# own after the header, then 256 numbers for each ink in the header's order.
SEVEN = ["K", "C", "M", "Y", "LC", "LM", "LK"]
MERGE_COMMENTS = ["# merge - /tmp/merge.K2 + /tmp/merge.K3 at 40%", "# file warm-neutral-v2",
                  "# curve /tmp/merge.gray", "# limit 95.0"]


def merged_file(header, count, eol="\n"):
    text = header + eol + "".join(c + eol for c in MERGE_COMMENTS)
    return text + "".join("".join(f"{v}{eol}" for v in curve(j)) for j in range(count))


write("merge-tool-without-markers.quad", merged_file("## QuadToneRIP " + ",".join(SEVEN), 7))
write("merge-tool-crlf.quad", merged_file("## QuadToneRIP " + ",".join(SEVEN), 7, eol="\r\n"))
# The DOS end-of-file byte straight after the last number, with no line break.
write("merge-tool-eof-byte.quad", merged_file("## QuadToneRIP " + ",".join(SEVEN), 7)[:-1] + "\x1a")

# The old compact header, one letter per ink, from a merge without markers.
write("compact-header-without-markers.quad", merged_file("## QuadToneRIP KCMYcmk", 7))

# Blank lines, one of them holding only blanks, before the header.
write("blank-lines-before-header.quad", "\n \t\n\r\n" + file_with(["K", "C", "M", "Y"]))

# Every colour of the palette and two names it does not know, which share
# black with MK and PK.
EVERY = ["MK", "PK", "C", "M", "Y", "LC", "LM", "LK", "LLK", "OR", "GR", "V", "R", "B", "GL", "T1", "T2"]
write("every-palette-colour.quad", "## QuadToneRIP " + ",".join(EVERY) + "\n"
      + "".join(block("# " + ink + " curve", curve(j, peak=65535 - 3500 * j)) for j, ink in enumerate(EVERY)))

# An ink named beyond ASCII: its name is case-mapped by Unicode's rules.
write("accented-ink-names.quad", file_with(["K", "C", "M", "\u00c9cru"]))
