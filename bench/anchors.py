#!/usr/bin/python3
"""Ratios of the contouring, gridding and export benchmarks against independent programs doing the same work,
measured in one run, with the load average before and after.

    bench/anchors.py build/release [--rounds 5] [--callgrind]

Anchors (Debian packages python3-contourpy and gdal-bin, with python3-gdal, which gdal-bin brings):
- contour lines and bands: contourpy's serial generator on the same section (the bench's stratified
  section, values rounded to single precision as ours are), 20 levels of lines and the 19 bands between
  them, every result as flat arrays with offsets (contourpy's quickest form, like ours);
- gridding: GDAL's grid library (what gdal_grid runs) on the same points, distances scaled by the
  section's extent as ours are, onto the same 21 x 11 (42 x 22) nodes: inverse distance to the power 2
  of the two nearest points of each quadrant, with a search radius that takes in every point (ours has
  none), one thread as ours; and, for comparison, GDAL's inverse distance over all points (another
  rule).

Each round runs our benchmark (median of 3 repetitions, wall clock) and then the anchor (median of 3)
and takes the ratio ours / anchor; the table gives the median ratio of the rounds and their range.
With --callgrind the instructions of one call are counted instead (valgrind's callgrind: ours inside
ContourEngine::Run or GridData, the anchor as the difference of a script run with and without the
call), a figure that the machine's load does not move.

    bench/anchors.py build/rel --exports [--rounds 5]

measures the exports instead (Debian packages ffmpeg and gdal-bin):
- AVI: BM_AviEncode300Frames of bench_animation (300 frames of 1600 x 1000, each made just before it
  is written, as a recording makes them; only the writer is timed) against the ffmpeg command line on
  the same frames, written raw by the benchmark's first run: ffmpeg's own Microsoft Video 1 encoder in
  an AVI file, every frame a key frame as ours (`-keyint_min 0`: this encoder starts a key frame when
  `keyint_min` frames have passed since the last, 25 by default, whatever `-g` says). The anchor's file
  is checked to hold 300 packets, every one a key frame, before anything is timed.
- KML: BM_KmlExport of bench_plan (100,000 cells written as KML with a style each) against
  BM_Ogr2ogrKml, GDAL's ogr2ogr reprojecting the same polygons from UTM zone 17 into a KML file. ogr2ogr
  does less work: its placemarks carry no style and no colour, and its file is not synced to disk.
Each round runs ours once and the anchor once (the AVI) or a median of 3 each (the KML).
"""
import argparse
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

os.environ.setdefault("GDAL_NUM_THREADS", "1")

SECTION_CASES = [(1000, 100, 20), (2000, 100, 20), (4000, 200, 20)]
GRID_CASES = [(21, 11, 100), (42, 22, 100), (21, 11, 200)]  # nodes across, nodes down, columns of 50 layers


def section(columns, layers):
    import numpy as np
    i = np.arange(columns)[None, :]
    k = np.arange(layers)[:, None]
    depth = k / layers
    z = 25 - 15 * depth + 3 * np.sin(i / 60.0) * np.exp(-3 * depth) + 0.8 * np.sin(k / 7.0 + i / 23.0)
    x = (100.0 * np.arange(columns)).astype(np.float32).astype(np.float64)
    y = (-np.arange(layers)).astype(np.float32).astype(np.float64)
    return x, y, z.astype(np.float32).astype(np.float64)


def levels(count):
    import numpy as np
    return [float(np.float32(9.5) + np.float32(19.0) * np.float32(j) / np.float32(count - 1)) for j in range(count)]


def contourpy_once(data, count):
    import contourpy
    x, y, z = data
    lv = levels(count)
    g = contourpy.contour_generator(x, y, z, name="serial", line_type="ChunkCombinedOffset",
                                    fill_type="ChunkCombinedOffset")
    for level in lv:
        g.lines(level)
    for j in range(count - 1):
        g.filled(lv[j], lv[j + 1])


def gdal_dataset(columns):
    from osgeo import gdal, ogr
    gdal.UseExceptions()
    x, y, z = section(columns, 50)
    ds = gdal.GetDriverByName("Memory").Create("", 0, 0, 0, gdal.GDT_Unknown)
    layer = ds.CreateLayer("points", geom_type=ogr.wkbPoint25D)
    rx, ry = x.max() - x.min(), y.max() - y.min()
    for i in range(len(x)):  # point numbers as ours: column by column, each from the top down
        for k in range(len(y)):
            f = ogr.Feature(layer.GetLayerDefn())
            g = ogr.Geometry(ogr.wkbPoint25D)
            g.AddPoint((x[i] - x.min()) / rx, (y[k] - y.min()) / ry, z[k, i])
            f.SetGeometry(g)
            layer.CreateFeature(f)
    return ds


SAME_RULE = "invdistnn:power=2:radius=1.5:max_points=8:max_points_per_quadrant=2:nodata=0"
ALL_POINTS = "invdist:power=2:smoothing=0:nodata=0"


def gdal_once(ds, across, down, algorithm):
    from osgeo import gdal
    # Pixel centres on the nodes: from 0 to 1 both ways.
    hx, hy = 0.5 / (across - 1), 0.5 / (down - 1)
    gdal.Grid("", ds, format="MEM", outputBounds=[-hx, -hy, 1 + hx, 1 + hy], width=across, height=down,
              algorithm=algorithm, outputType=gdal.GDT_Float32)


def timed_median(call, repetitions=3):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return 1000 * statistics.median(times)


def ours_median(build, name):
    out = subprocess.run([os.path.join(build, "bench", "bench_contour"), "--benchmark_filter=^" + re.escape(name) + "$",
                          "--benchmark_repetitions=3", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    return statistics.median(r["real_time"] for r in runs if r.get("run_type") == "iteration")


def summary(ratios):
    return "%.2f (%.2f - %.2f)" % (statistics.median(ratios), min(ratios), max(ratios))


def wall_clock(build, rounds):
    rows = []
    for columns, layers, count in SECTION_CASES:
        data = section(columns, layers)
        contourpy_once(data, count)  # imports and first touches outside the timing
        mine, theirs, ratios = [], [], []
        for _ in range(rounds):
            a = ours_median(build, "BM_ContourSection/%d/%d/%d" % (columns, layers, count))
            b = timed_median(lambda: contourpy_once(data, count))
            mine.append(a)
            theirs.append(b)
            ratios.append(a / b)
        rows.append(("lines and bands, %d x %d, %d levels" % (columns, layers, count), "contourpy",
                     statistics.median(mine), statistics.median(theirs), summary(ratios)))
    for across, down, columns in GRID_CASES:
        ds = gdal_dataset(columns)
        for label, algorithm in (("same rule", SAME_RULE), ("all points, another rule", ALL_POINTS)):
            gdal_once(ds, across, down, algorithm)
            mine, theirs, ratios = [], [], []
            for _ in range(rounds):
                a = ours_median(build, "BM_GridData/%d/%d/%d" % (across, down, columns))
                b = timed_median(lambda: gdal_once(ds, across, down, algorithm))
                mine.append(a)
                theirs.append(b)
                ratios.append(a / b)
            rows.append(("gridding %d x %d nodes, %d points" % (across, down, columns * 50),
                         "GDAL grid, " + label, statistics.median(mine), statistics.median(theirs), summary(ratios)))
    return rows


def callgrind_instructions(command, env=None, toggle=None):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "cg.out")
        args = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
        if toggle:
            args.append("--toggle-collect=" + toggle)
        subprocess.run(args + command, check=True, capture_output=True, env=env)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    raise RuntimeError("no callgrind summary")


def callgrind(build):
    bench = os.path.join(build, "bench", "bench_contour")
    script = os.path.abspath(__file__)

    def row(work, anchor, benchmark, toggle, call_args):
        mine = callgrind_instructions([bench, "--benchmark_filter=^%s$" % benchmark, "--benchmark_min_time=0"],
                                      toggle=toggle)
        theirs = (callgrind_instructions([sys.executable, script, "--anchor-call", call_args + ",1"]) -
                  callgrind_instructions([sys.executable, script, "--anchor-call", call_args + ",0"]))
        return work, anchor, mine / 1e6, theirs / 1e6, "%.2f" % (mine / theirs)

    rows = [row("lines and bands, %d x %d, %d levels" % case, "contourpy", "BM_ContourSection/%d/%d/%d" % case,
                "*ContourEngine::Run*", "contour,%d,%d,%d" % case) for case in SECTION_CASES]
    rows += [row("gridding %d x %d nodes, %d points" % (across, down, columns * 50), "GDAL grid, same rule",
                 "BM_GridData/%d/%d/%d" % (across, down, columns), "*ContourEngine::GridData*",
                 "grid,%d,%d,%d" % (across, down, columns)) for across, down, columns in GRID_CASES]
    return rows


def anchor_call(call_args):
    kind, a, b, c, calls = call_args.split(",")
    a, b, c, calls = int(a), int(b), int(c), int(calls)
    if kind == "contour":
        data = section(a, b)
        import contourpy  # noqa: F401 (loaded in both runs)
        for _ in range(calls):
            contourpy_once(data, c)
    else:
        ds = gdal_dataset(c)
        for _ in range(calls):
            gdal_once(ds, a, b, SAME_RULE)


AVI_FRAMES, AVI_WIDTH, AVI_HEIGHT = 300, 1600, 1000


def ffmpeg_call(raw, out):
    """The AVI anchor: the same raw frames into the same codec and container, every frame a key frame."""
    return ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra",
            "-s", "%dx%d" % (AVI_WIDTH, AVI_HEIGHT), "-r", "10", "-i", raw,
            "-c:v", "msvideo1", "-keyint_min", "0", "-threads", "1", out]


def packets_and_key_frames(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=flags",
                          "-of", "csv=p=0", path], check=True, capture_output=True, text=True).stdout.split()
    return len(out), sum(1 for flags in out if "K" in flags)


def bench_once(build, program, name, repetitions=1, env=None):
    """The median real time (ms) of a benchmark of ours, and its counters."""
    out = subprocess.run([os.path.join(build, "bench", program), "--benchmark_filter=^" + re.escape(name) + "(/|$)",
                          "--benchmark_repetitions=%d" % repetitions, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True, env=env).stdout
    runs = [r for r in json.loads(out)["benchmarks"] if r.get("run_type") == "iteration"]
    if not runs or any(r.get("error_occurred") for r in runs):
        raise RuntimeError("%s failed: %s" % (name, runs and runs[0].get("error_message")))
    return statistics.median(r["real_time"] for r in runs), runs[0]


def avi_row(build, rounds):
    with tempfile.TemporaryDirectory() as folder:
        raw, out = os.path.join(folder, "frames.raw"), os.path.join(folder, "anchor.avi")
        _, ours = bench_once(build, "bench_animation", "BM_AviEncode300Frames", env=dict(os.environ, QX_BENCH_RAW=raw))
        if os.path.getsize(raw) != AVI_FRAMES * AVI_WIDTH * AVI_HEIGHT * 4:
            raise RuntimeError("the raw frames are not 300 of 1600 x 1000")
        call = ffmpeg_call(raw, out)
        subprocess.run(call, check=True)
        packets, keys = packets_and_key_frames(out)
        if packets != AVI_FRAMES or keys != AVI_FRAMES:
            raise RuntimeError("ffmpeg's file holds %d packets, %d key frames: not the same work" % (packets, keys))
        print("AVI anchor: %s (%d packets, %d key frames, %.1f MB; ours %.1f MB)" %
              (" ".join(call), packets, keys, os.path.getsize(out) / 1e6, ours.get("MB", 0)))
        mine, theirs, ratios = [], [], []
        for _ in range(rounds):
            a, _ = bench_once(build, "bench_animation", "BM_AviEncode300Frames")
            start = time.perf_counter()
            subprocess.run(call, check=True)
            b = 1000 * (time.perf_counter() - start)
            mine.append(a)
            theirs.append(b)
            ratios.append(a / b)
    return ("AVI of 300 frames of 1600 x 1000, every one a key frame", "ffmpeg -c:v msvideo1 -keyint_min 0",
            statistics.median(mine), statistics.median(theirs), summary(ratios))


def kml_row(build, rounds):
    mine, theirs, ratios = [], [], []
    for _ in range(rounds):
        a, _ = bench_once(build, "bench_plan", "BM_KmlExport", repetitions=3)
        b, _ = bench_once(build, "bench_plan", "BM_Ogr2ogrKml")  # three runs of the command, one benchmark
        mine.append(a)
        theirs.append(b)
        ratios.append(a / b)
    return ("KML of 100,000 cells", "ogr2ogr -f KML -s_srs EPSG:26917 -t_srs EPSG:4326 (less work: no styles)",
            statistics.median(mine), statistics.median(theirs), summary(ratios))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--exports", action="store_true")
    parser.add_argument("--only", choices=["avi", "kml"], help="with --exports: one of the two")
    parser.add_argument("--anchor-call")
    args = parser.parse_args()
    if args.anchor_call:
        anchor_call(args.anchor_call)
        return
    before = os.getloadavg()
    if args.exports:
        rows = []
        if args.only in (None, "avi"):
            rows.append(avi_row(args.build, args.rounds))
        if args.only in (None, "kml"):
            rows.append(kml_row(args.build, args.rounds))
    else:
        rows = callgrind(args.build) if args.callgrind else wall_clock(args.build, args.rounds)
    after = os.getloadavg()
    unit = "million instructions" if args.callgrind else "ms"
    print("load average before %.1f %.1f %.1f, after %.1f %.1f %.1f (8 vCPUs)" % (before + after))
    print()
    print("| work | anchor | ours (%s) | anchor (%s) | ratio ours / anchor |" % (unit, unit))
    print("|---|---|---|---|---|")
    for work, anchor, mine, theirs, ratio in rows:
        print("| %s | %s | %.3g | %.3g | %s |" % (work, anchor, mine, theirs, ratio))


if __name__ == "__main__":
    main()
