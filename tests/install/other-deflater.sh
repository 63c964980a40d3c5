#!/usr/bin/env bash
# The drawing module built with the other PNG deflater than this build's
# (zlib where ISA-L is the default, ISA-L where zlib is and ISA-L can be had):
# the program draws with it, and the module links the deflater it says.
# Usage: other-deflater.sh BUILD_DIR SOURCE_DIR PNG_PROBE
set -euo pipefail

build=$1
source=$2
probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

isal=$(sed -n 's/^INKPEEK_WITH_ISAL:BOOL=//p' "$build/CMakeCache.txt")
if [[ $isal == ON ]]; then
    other=OFF
else
    other=ON
    if ! pkg-config --exists libisal; then
        echo "ISA-L is not installed: only the zlib deflater can be built here"
        exit 0
    fi
fi

cmake -S "$source" -B "$work/build" -G Ninja -DINKPEEK_WITH_ISAL=$other -DINKPEEK_BUILD_TESTS=OFF \
    -DINKPEEK_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --target inkpeek_draw inkpeek_text_module inkpeek_unicode inkpeek_colour >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

if [[ $other == ON ]]; then
    ldd "$work/build/libinkpeek-draw.so" | grep -q 'libisal\.so' || { echo "FAIL: the module does not link ISA-L" >&2; exit 1; }
else
    ldd "$work/build/libinkpeek-draw.so" | grep -q 'libisal\.so' && { echo "FAIL: the zlib module links ISA-L" >&2; exit 1; }
fi

# This build's program, beside the other modules, where it looks first.
ln "$build/inkpeek" "$work/build/inkpeek" 2>/dev/null || cp "$build/inkpeek" "$work/build/inkpeek"
"$work/build/inkpeek" render "$source/examples/studio-gamut-v3.kvr" -o "$work/other.png" --scale 2
"$build/inkpeek" render "$source/examples/studio-gamut-v3.kvr" -o "$work/this.png" --scale 2
# Different streams, the same pixels.
cmp -s "$work/other.png" "$work/this.png" && { echo "FAIL: both deflaters made the same bytes" >&2; exit 1; }
"$probe" "$work/other.png" >/dev/null
python3 - "$work/other.png" "$work/this.png" <<'PY' || { echo "FAIL: the pictures differ" >&2; exit 1; }
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour = header[:4]
    channels = {2: 3, 6: 4}[colour]
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = above[i], above[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        above = row
    return header, rows

sys.exit(0 if pixels(sys.argv[1]) == pixels(sys.argv[2]) else 1)
PY
echo "other deflater ($other): draws the same picture"
