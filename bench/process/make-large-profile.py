#!/usr/bin/env python3
"""Writes a version 3 KVR profile with many L*a*b* samples (default 500,000).

Usage: make-large-profile.py OUT [COUNT]
"""
import json
import math
import random
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 500_000
rng = random.Random(15)
samples = []
for i in range(count):
    L = rng.uniform(5, 97)
    chroma = rng.uniform(0, 60) * math.sin(math.pi * L / 100)
    hue = rng.uniform(0, 2 * math.pi)
    samples.append({"L": round(L, 4), "a": round(chroma * math.cos(hue), 4), "b": round(chroma * math.sin(hue), 4)})
with open(out, "w", encoding="utf-8") as f:
    json.dump({
        "version": 3,
        "profileName": "Large Generated Gamut",
        "inkComponents": [{"name": n} for n in ["K", "C", "M", "Y", "LC", "LM", "LK", "LLK"]],
        "samples": samples,
    }, f)
