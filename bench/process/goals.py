#!/usr/bin/env python3
"""Whole-process speed of inkpeek against peers that do comparable work.

Each goal runs our command and its peers in turn, one process at a time,
and prints the medians of wall-clock and CPU (user + system) time, the ratio
ours / peer of both against each peer (the goal holds against the first); for
the large profile also the peak memory charged to each (a cgroup's high-water
mark, see peak_memory). Alternating spreads the load of a shared machine over
every side alike. For each of our commands it also prints the shared
libraries the process mapped (from the dynamic loader's own account).

Usage: bench/process/goals.py [--build DIR] [--program INKPEEK] [--runs N] [GOAL ...]
GOAL: info, thumbnail, render, large (all when none is named).
"""
import argparse
import json
import os
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
QUAD = os.path.join(ROOT, "examples", "warm-neutral-8ink.quad")
PROFILE_3D = os.path.join(ROOT, "examples", "studio-gamut-v3.kvr")
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, with python3-matplotlib


def run_once(argv):
    """(wall seconds, CPU seconds) of one process."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed (status {status}): {' '.join(argv)}")
    return wall, usage.ru_utime + usage.ru_stime


def own_memory_cgroup():
    """(folder, name of its high-water mark) of the memory cgroup this script
    runs in: cgroup v1's memory controller, else the unified hierarchy."""
    with open("/proc/self/cgroup") as lines:
        entries = [line.rstrip("\n").split(":", 2) for line in lines]
    for _, controllers, path in entries:
        if "memory" in controllers.split(",") and os.path.isdir("/sys/fs/cgroup/memory"):
            return "/sys/fs/cgroup/memory" + path, "memory.max_usage_in_bytes"
    for hierarchy, _, path in entries:
        if hierarchy == "0":
            return "/sys/fs/cgroup" + path, "memory.peak"
    sys.exit("no memory cgroup to measure in")


def peak_memory(argv):
    """Peak memory charged to one process: the high-water mark of a memory
    cgroup made for it alone, inside the one this script runs in (so the
    limits above still hold). Charged memory is what the system reclaims
    from or kills for; resident memory misses pages given back but not yet
    uncharged (a huge page split but not freed). The file read was charged
    to this script by the warming run before, so it does not count."""
    parent, mark = own_memory_cgroup()
    if mark == "memory.peak":
        # cgroup v2 keeps processes and sub-groups apart: a transient scope
        # of the service manager holds the program, and a shell that reads
        # the scope's mark once the program has ended (the shell's own few
        # hundred KiB count as well).
        script = ('"$@" >/dev/null || exit 1; '
                  'cat "/sys/fs/cgroup$(sed -n "s/^0:://p" /proc/self/cgroup)/memory.peak"')
        output = subprocess.run(["systemd-run", "--scope", "--quiet", "-p", "MemoryAccounting=yes",
                                 "/bin/sh", "-c", script, "sh"] + argv,
                                stdout=subprocess.PIPE, check=True, text=True).stdout
        return int(output.split()[-1])
    group = os.path.join(parent, f"inkpeek-goals-{os.getpid()}")
    os.mkdir(group)
    try:
        def join():
            with open(os.path.join(group, "cgroup.procs"), "w") as procs:
                procs.write(str(os.getpid()))
        subprocess.run(argv, stdout=subprocess.DEVNULL, check=True, preexec_fn=join)
        with open(os.path.join(group, mark)) as peak:
            return int(peak.read())
    finally:
        os.rmdir(group)


def mapped_libraries(argv):
    """The shared libraries a run of argv maps, in the order the dynamic
    loader opened them (its LD_DEBUG=files account, written to a file of its
    own so the program's output stays apart)."""
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "ld")
        environment = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=prefix)
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment, check=True)
        names = []
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name)) as account:
                for line in account:
                    field = line.split("file=", 1)
                    if len(field) == 2 and "[0];  generating link map" in field[1]:
                        library = os.path.basename(field[1].split()[0])
                        if library and library not in names:
                            names.append(library)
        return names


def shown(argv):
    return " ".join(os.path.basename(a) if a.startswith("/") else a for a in argv)


def compare(title, ours, peers, runs, goal, memory_goal=None):
    """peers: [(name, argv)]; the goal is the ratio against the first."""
    sides = [("ours", ours)] + list(peers)
    for _, argv in sides:
        run_once(argv)  # warm the page cache
    samples = {side: [] for side, _ in sides}
    for _ in range(runs):
        for side, argv in sides:
            samples[side].append(run_once(argv))
    med = {side: [statistics.median(s[i] for s in values) for i in range(2)] for side, values in samples.items()}
    print(f"== {title} ({runs} alternating runs each)")
    for side, argv in sides:
        wall, cpu = med[side]
        print(f"  {side}: {wall * 1000:8.1f} ms wall {cpu * 1000:8.1f} ms CPU  {shown(argv)}")
    for index, (side, _) in enumerate(peers):
        wall_ratio = med["ours"][0] / med[side][0]
        cpu_ratio = med["ours"][1] / med[side][1]
        if index == 0:
            verdict = "met" if wall_ratio <= goal and cpu_ratio <= goal else "NOT met"
            print(f"  ratio ours/{side}: {wall_ratio:.3f} wall, {cpu_ratio:.3f} CPU; goal <= {goal:.3f}: {verdict}")
        else:
            print(f"  ratio ours/{side}: {wall_ratio:.3f} wall, {cpu_ratio:.3f} CPU")
    libraries = mapped_libraries(ours)
    print(f"  ours maps {len(libraries)} shared libraries: {' '.join(libraries)}")
    if memory_goal is not None:
        peer = peers[0][1]
        size = os.path.getsize(ours[-1])
        ours_peak, peer_peak = peak_memory(ours), peak_memory(peer)
        factor = ours_peak / size
        print(f"  peak charged memory: ours {ours_peak / 2**20:.1f} MiB = {factor:.2f}x the file's size "
              f"(peer {peer_peak / 2**20:.1f} MiB); goal <= {memory_goal}x: "
              f"{'met' if factor <= memory_goal else 'NOT met'}")


def write_photo_png(path, width=1520, height=1080):
    """A photograph-like PNG (smooth light with sensor noise), as file
    managers meet them; seeded, so every run reads the same bytes."""
    noise = random.Random(15)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            base = 90 + 60 * (x / width) + 50 * (y / height)
            for channel in (0, 12, 30):
                row.append(max(0, min(255, int(base - channel + noise.gauss(0, 6)))))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
        out.write(chunk(b"IEND", b""))


def write_large_profile(path, count=500_000):
    """A version 3 profile of `count` samples, numbers written as a
    measuring program writes them."""
    noise = random.Random(15)
    with open(path, "w") as out:
        out.write('{"version": 3, "profileName": "Half a million samples", "samples": [')
        for index in range(count):
            if index:
                out.write(",")
            out.write('{"L": %.4f, "a": %.4f, "b": %.4f}'
                      % (noise.uniform(0, 100), noise.uniform(-80, 80), noise.uniform(-80, 80)))
        out.write('], "inkComponents": [{"name": "K"}, {"name": "C"}, {"name": "M"}, {"name": "Y"}]}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--program", help="the inkpeek to measure (default: BUILD/inkpeek)")
    parser.add_argument("goals", nargs="*", default=["info", "thumbnail", "render", "large"])
    options = parser.parse_args()
    inkpeek = os.path.abspath(options.program or os.path.join(options.build, "inkpeek"))
    with tempfile.TemporaryDirectory() as work:
        if "info" in options.goals:
            compare("inkpeek info vs file -b, the shipped .quad", [inkpeek, "info", QUAD],
                    [("file", ["/usr/bin/file", "-b", QUAD])], options.runs, 0.45)
        if "thumbnail" in options.goals:
            photo = os.path.join(work, "photo-1520x1080.png")
            write_photo_png(photo)
            thumbnailer = ["/usr/bin/gdk-pixbuf-thumbnailer", "-s", "256"]
            for example, goal in ((QUAD, 0.4), (PROFILE_3D, 0.6)):
                # The preview of the same file as a PNG (760x540 at 2x), the
                # picture a file manager would thumbnail were it an image.
                preview = os.path.join(work, os.path.basename(example) + ".png")
                subprocess.run([inkpeek, "render", example, "-o", preview], check=True)
                compare(f"inkpeek thumbnail -s 256 {os.path.basename(example)} vs gdk-pixbuf-thumbnailer -s 256 "
                        "of its 1520x1080 preview PNG and of a 1520x1080 photograph PNG",
                        [inkpeek, "thumbnail", "-s", "256", example, os.path.join(work, "ours.png")],
                        [("preview", thumbnailer + [preview, os.path.join(work, "peer.png")]),
                         ("photo", thumbnailer + [photo, os.path.join(work, "peer.png")])],
                        options.runs, goal)
        if "render" in options.goals:
            script = os.path.join(ROOT, "bench", "process", "plot_quad.py")
            compare("inkpeek render vs a matplotlib plot, the shipped .quad, 1520x1080 PNG",
                    [inkpeek, "render", QUAD, "-o", os.path.join(work, "ours.png")],
                    [("matplotlib", [SYSTEM_PYTHON, script, QUAD, os.path.join(work, "peer.png")])],
                    max(5, options.runs // 3), 1 / 15)
        if "large" in options.goals:
            profile = os.path.join(work, "half-a-million-samples.kvr")
            write_large_profile(profile)
            peer = os.path.join(os.path.abspath(options.build), "bench", "process", "bench_simdjson_dom_count")
            compare(f"inkpeek info vs a bare simdjson DOM program, a 500,000-sample profile "
                    f"({os.path.getsize(profile) / 1e6:.0f} MB)",
                    [inkpeek, "info", profile], [("simdjson", [peer, profile])], options.runs, 0.5,
                    memory_goal=3)


if __name__ == "__main__":
    main()
