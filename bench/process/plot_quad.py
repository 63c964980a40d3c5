#!/usr/bin/env python3
"""The peer of `inkpeek render` for the whole-process benchmark: a plain
matplotlib plot of a .quad file's ink curves, on the 0 to 100 scale, with a
legend, written to a PNG of the size inkpeek renders by default (760x540
points at 2 pixels a point). Usage: plot_quad.py FILE.quad OUT.png"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_quad(path):
    names, curves = [], []
    with open(path, encoding="utf-8", errors="replace") as text:
        lines = text.read().splitlines()
    if lines and lines[0].startswith("## QuadToneRIP "):
        names = lines[0][len("## QuadToneRIP "):].split(",")
    values = [float(line) for line in lines if line.strip() and not line.startswith("#")]
    for index in range(len(values) // 256):
        curves.append(values[index * 256:(index + 1) * 256])
    return names, curves


def main():
    names, curves = read_quad(sys.argv[1])
    figure, axes = plt.subplots(figsize=(7.6, 5.4), dpi=200)
    inputs = [i * 100 / 255 for i in range(256)]
    for name, curve in zip(names, curves):
        axes.plot(inputs, [v / 655.35 for v in curve], label=name, linewidth=1.5)
    axes.set_xlim(0, 100)
    axes.set_ylim(0, 100)
    axes.grid(True, linewidth=0.5)
    axes.set_title(sys.argv[1].rsplit("/", 1)[-1])
    axes.legend(loc="upper left")
    figure.savefig(sys.argv[2])


main()
