#!/usr/bin/python3
"""Ratios of the contouring, gridding and export benchmarks against independent programs doing the same work,
measured in one run, with the load average before and after.

    bench/anchors.py build/rel [--rounds 5] [--callgrind]
    bench/anchors.py build/rel --find-radius

Anchors (Debian packages python3-contourpy and gdal-bin, with python3-gdal, which gdal-bin brings):
- contour lines and bands: contourpy's serial generator on the same section (the bench's stratified
  section, values rounded to single precision as ours are), 20 levels of lines and the 19 bands between
  them, every result as flat arrays with offsets (contourpy's quickest form, like ours). contourpy
  traces on the quads of the grid, we on two triangles a quad: its points are ours less those on the
  triangles' diagonals, which it does not make;
- gridding: GDAL's grid library (what gdal_grid runs) on the same points, distances scaled by the
  section's extent as ours are, onto the same 21 x 11 (42 x 22) nodes: inverse distance to the power 2
  of the two nearest points of each quadrant, one thread as ours, with the smallest search radius that
  leaves its output what it is with a radius that takes in every point (GRID_CASES; --find-radius finds
  it again).

Before anything is timed, each anchor's output is checked against ours, and the script stops on a
difference: contourpy's line and band points must be ours on the grid's edges, each within a millionth
of the section's extent, except where a band's bound crosses an edge whose ends differ by less than a
ten-thousandth of the value range (ours then takes the nearer end, as the bands' rule says, contourpy
interpolates); GDAL's node values at the chosen radius must be those with a radius of 1.5, to the bit,
and ours within a millionth of the value at every node that no point lies straight beside or above
(where a point lies on a quadrant's border, the two programs count it in different quadrants; see
bench/README.md).

Each round runs our benchmark (median of 3 repetitions, wall clock) and then the anchor (median of 3)
and takes the ratio ours / anchor; the table gives the median ratio of the rounds and their range.
With --callgrind the instructions of one call are counted instead (valgrind's callgrind: ours inside
the one ContourEngine::Run or GridData of the benchmark program's dump of its output, the anchor as the
difference of a script run with and without the call), a figure that the machine's load does not move.

    bench/anchors.py build/rel --exports [--rounds 5]

measures the video export instead (Debian package ffmpeg):
- AVI: BM_AviEncode300Frames of bench_animation (300 frames of 1600 x 1000, each made just before it
  is written, as a recording makes them; only the writer is timed) against the ffmpeg command line on
  the same frames, written raw by the benchmark's first run: ffmpeg's own Microsoft Video 1 encoder in
  an AVI file, every frame a key frame as ours (`-keyint_min 0`: this encoder starts a key frame when
  `keyint_min` frames have passed since the last, 25 by default, whatever `-g` says), the pixels cut to
  5 bits a colour as ours cuts them (`-vf scale=flags=neighbor`; by default ffmpeg's conversion dithers,
  which is more work and other blocks). The anchor's file must be ours to the byte (the same MD5) before
  anything is timed; the script stops otherwise.
Each round runs ours once and the anchor once.
The KML export has no anchor: no program at hand writes the same file (a style and a colour for every
placemark), and an anchor must do the same work as ours.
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
# Nodes across, nodes down, columns of 50 layers, and GDAL's search radius: the smallest (rounded up
# to 4 decimals) whose output is that of a radius of 1.5, which takes in every point.
GRID_CASES = [(21, 11, 100, 0.0388), (42, 22, 100, 0.0341), (21, 11, 200, 0.0388)]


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


GRID_RULE = "invdistnn:power=2:radius=%g:max_points=8:max_points_per_quadrant=2:nodata=0"
EVERY_POINT = 1.5  # a radius that takes in every point of the unit square


def gdal_once(ds, across, down, radius):
    from osgeo import gdal
    # Pixel centres on the nodes: from 0 to 1 both ways.
    hx, hy = 0.5 / (across - 1), 0.5 / (down - 1)
    return gdal.Grid("", ds, format="MEM", outputBounds=[-hx, -hy, 1 + hx, 1 + hy], width=across, height=down,
                     algorithm=GRID_RULE % radius, outputType=gdal.GDT_Float32)


def gdal_values(ds, across, down, radius):
    """The node values, column by column from the bottom up (as ours are numbered)."""
    grid = gdal_once(ds, across, down, radius)  # kept while its band is read
    values = grid.GetRasterBand(1).ReadAsArray()  # rows from the top
    return values[::-1, :].T.reshape(-1)


def ours_dump(build, what):
    env = dict(os.environ, QX_BENCH_DUMP=what)
    return subprocess.run([os.path.join(build, "bench", "bench_contour")], env=env, check=True, capture_output=True,
                          text=True).stdout


class Mismatch(Exception):
    pass


def check_grid(build, ds, across, down, columns, radius):
    """GDAL at `radius` as with every point, and ours as GDAL off the quadrants' borders; returns the
    number of nodes on a border and of those that differ."""
    import numpy as np
    every = gdal_values(ds, across, down, EVERY_POINT)
    at = gdal_values(ds, across, down, radius)
    if not np.array_equal(every, at):
        raise Mismatch("GDAL with radius %g differs from GDAL with every point at %d nodes"
                       % (radius, int((every != at).sum())))
    nodes = np.array([[float(v) for v in line.split()]
                      for line in ours_dump(build, "grid,%d,%d,%d" % (across, down, columns)).splitlines()])
    if len(nodes) != len(at):
        raise Mismatch("%d nodes of ours against %d of GDAL's" % (len(nodes), len(at)))
    x, y, z = section(columns, 50)
    px, py = (x - x.min()) / (x.max() - x.min()), (y - y.min()) / (y.max() - y.min())
    border = np.isin(nodes[:, 0], px) | np.isin(nodes[:, 1], py)
    differ = np.abs(nodes[:, 2] - at) > 1e-6 * np.abs(at)
    if (differ & ~border).any():
        k = int(np.argmax(differ & ~border))
        raise Mismatch("ours %.9g against GDAL's %.9g at node %d, which no point lies beside or above"
                       % (nodes[k, 2], at[k], k))
    # On the borders: GDAL's value is that of the same rule with each point on a border counted in the
    # quadrant on one side of it, as if the node lay a billionth of the extent to one side (which side
    # follows GDAL's own rounding of the node), where ours counts it as the sectors' halving to even
    # says.
    X, Y = np.meshgrid(px, py, indexing="ij")
    points = np.stack([X.reshape(-1), Y.reshape(-1), z.T.reshape(-1)], 1)  # numbered column by column

    def one_side(nx, ny):
        rx, ry = points[:, 0] - nx, points[:, 1] - ny
        d = np.hypot(rx, ry)
        quadrant = (rx >= 0).astype(int) + 2 * (ry >= 0).astype(int)
        weights, weighted = 0.0, 0.0
        for q in range(4):
            kept = np.nonzero(quadrant == q)[0]
            kept = kept[np.lexsort((kept, d[kept]))][:2]  # nearest first, equal distances by number
            w = 1 / np.maximum(d[kept], 1e-8) ** 2
            weights, weighted = weights + w.sum(), weighted + (w * points[kept, 2]).sum()
        return weighted / weights

    for k in np.nonzero(border)[0]:
        sides = [one_side(nodes[k, 0] + sx, nodes[k, 1] + sy) for sx in (-1e-9, 1e-9) for sy in (-1e-9, 1e-9)]
        if not any(abs(v - at[k]) <= 1e-6 * abs(at[k]) for v in sides):
            raise Mismatch("GDAL's %.9g at node %d is the rule's with its border points on no side (%s)"
                           % (at[k], k, ", ".join("%.9g" % v for v in sides)))
    return int(border.sum()), int((differ & border).sum())


def find_radius(build):
    import numpy as np
    for across, down, columns, _ in GRID_CASES:
        ds = gdal_dataset(columns)
        every = gdal_values(ds, across, down, EVERY_POINT)
        lo, hi = 0.001, 0.2
        for _ in range(40):
            mid = (lo + hi) / 2
            if np.array_equal(gdal_values(ds, across, down, mid), every):
                hi = mid
            else:
                lo = mid
        print("%d x %d nodes, %d points: the output changes below a radius of %.7f" % (across, down, columns * 50, hi))


def read_contours(text):
    """Ours: {("line" or "band", level): [points of each polyline]}."""
    import numpy as np
    out = {}
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        if not lines[i]:
            i += 1
            continue
        kind, level, n, rings = lines[i].split()
        n, rings = int(n), int(rings)
        points = np.array([[float(v) for v in lines[i + 1 + q].split()] for q in range(n)]).reshape(-1, 2)
        out.setdefault((kind, np.float32(float(level))), []).append(points)
        i += 1 + n + rings
    return out


def check_contour(build, data, columns, layers, count):
    """contourpy's points of every line and band are ours on the grid's edges."""
    import contourpy
    import numpy as np
    x, y, z = data
    gx, gy = np.sort(x), np.sort(y)
    tx, ty = 1e-6 * np.abs(gx).max(), 1e-6 * max(1.0, np.abs(gy).max())
    flat = (29.0 - 9.0) / 10000  # the bench's value range (Zmin 9, Zmax 29): an edge flatter counts as flat

    def snap(v, grid, tol):
        i = np.clip(np.searchsorted(grid, v), 1, len(grid) - 1)
        near = np.where(np.abs(v - grid[i - 1]) < np.abs(v - grid[i]), grid[i - 1], grid[i])
        return np.where(np.abs(v - near) <= tol, near, v)

    def on_edges(points):
        p = np.unique(np.asarray(points, dtype=np.float64).reshape(-1, 2), axis=0)
        sx, sy = snap(p[:, 0], gx, 1e-9 * np.abs(gx).max()), snap(p[:, 1], gy, 1e-9 * max(1.0, np.abs(gy).max()))
        keep = np.isin(sx, gx) | np.isin(sy, gy)
        return np.stack([sx, sy], 1)[keep]

    def at_node(px, py):
        """Within the tolerance of a node: where a crossing of a triangle's diagonal so near a node
        that single precision rounds it onto the grid's lines."""
        i, k = np.searchsorted(gx, px), np.searchsorted(gy, py)
        return (any(abs(gx[j] - px) <= tx for j in (i - 1, i) if 0 <= j < len(gx)) and
                any(abs(gy[j] - py) <= ty for j in (k - 1, k) if 0 <= j < len(gy)))

    def unmatched(a, b):
        """The points of a (ours) and of b (contourpy's) without a partner within the tolerance, each
        paired with the nearest; of ours those at a node are taken as crossings of a diagonal (above)."""
        cells = {}
        for i, (px, py) in enumerate(a):
            cells.setdefault((int(px // tx), int(py // ty)), []).append(i)
        used = np.zeros(len(a), bool)
        rest = []
        for px, py in b:
            cx, cy = int(px // tx), int(py // ty)
            near = [(abs(a[i][0] - px) / tx + abs(a[i][1] - py) / ty, i) for ix in (cx - 1, cx, cx + 1)
                    for iy in (cy - 1, cy, cy + 1) for i in cells.get((ix, iy), ()) if not used[i] and
                    abs(a[i][0] - px) <= tx and abs(a[i][1] - py) <= ty]
            hit = min(near)[1] if near else None
            if hit is None:
                rest.append((px, py))
            else:
                used[hit] = True
        return [tuple(p) for p in a[~used] if not at_node(*p)] + rest

    column = {v: i for i, v in enumerate(x.tolist())}
    row = {v: k for k, v in enumerate(y.tolist())}

    def on_flat_edge(px, py):
        """On an edge, or at a node of an edge, whose ends differ by less than `flat`."""
        ks = [row[py]] if py in row else []
        iss = [column[px]] if px in column else []
        if ks:
            i = min(max(int(np.searchsorted(x, px)) - 1, 0), len(x) - 2)
            for a in ([iss[0] - 1, iss[0]] if iss else [i]):
                if 0 <= a < len(x) - 1 and abs(z[ks[0], a + 1] - z[ks[0], a]) < flat:
                    return True
        if iss:
            k = min(max(int(np.searchsorted(-y, -py)) - 1, 0), len(y) - 2)
            for a in ([ks[0] - 1, ks[0]] if ks else [k]):
                if 0 <= a < len(y) - 1 and abs(z[a + 1, iss[0]] - z[a, iss[0]]) < flat:
                    return True
        return False

    ours = read_contours(ours_dump(build, "contour,%d,%d,%d" % (columns, layers, count)))
    g = contourpy.contour_generator(x, y, z, name="serial", line_type="ChunkCombinedOffset",
                                    fill_type="ChunkCombinedOffset")
    lv = levels(count)
    compared = 0
    for j, level in enumerate(lv):
        mine = on_edges(np.concatenate(ours.get(("line", np.float32(level)), [np.zeros((0, 2))])))
        theirs = on_edges(g.lines(level)[0][0] if g.lines(level)[0][0] is not None else np.zeros((0, 2)))
        rest = unmatched(mine, theirs)
        if rest:
            raise Mismatch("level %g: %d points not in both, as %s" % (level, len(rest), rest[:3]))
        compared += len(theirs)
    for j in range(count - 1):
        # Our band between two levels has the value of the upper one (the first band comes twice).
        mine = on_edges(ours.get(("band", np.float32(lv[j + 1])), [np.zeros((0, 2))])[-1])
        filled = g.filled(lv[j], lv[j + 1])[0][0]
        theirs = on_edges(filled if filled is not None else np.zeros((0, 2)))
        rest = [p for p in unmatched(mine, theirs) if not on_flat_edge(*p)]
        if rest:
            raise Mismatch("band %g - %g: %d points not in both, as %s" % (lv[j], lv[j + 1], len(rest), rest[:3]))
        compared += len(theirs)
    return compared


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


def checks(build):
    """Every anchor's output against ours, before anything is timed."""
    for columns, layers, count in SECTION_CASES:
        n = check_contour(build, section(columns, layers), columns, layers, count)
        print("checked: contourpy's %d points of %d x %d, %d levels, are ours" % (n, columns, layers, count))
    for across, down, columns, radius in GRID_CASES:
        border, differ = check_grid(build, gdal_dataset(columns), across, down, columns, radius)
        print("checked: GDAL, radius %g, on %d x %d nodes, %d points: as with every point; ours the same at "
              "every node off a border, %d of the %d nodes on one differ, where GDAL counts the points on a "
              "border on one side of it" % (radius, across, down, columns * 50, differ, border))
    print()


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
    for across, down, columns, radius in GRID_CASES:
        ds = gdal_dataset(columns)
        gdal_once(ds, across, down, radius)
        mine, theirs, ratios = [], [], []
        for _ in range(rounds):
            a = ours_median(build, "BM_GridData/%d/%d/%d" % (across, down, columns))
            b = timed_median(lambda: gdal_once(ds, across, down, radius))
            mine.append(a)
            theirs.append(b)
            ratios.append(a / b)
        rows.append(("gridding %d x %d nodes, %d points" % (across, down, columns * 50),
                     "GDAL grid, radius %g" % radius, statistics.median(mine), statistics.median(theirs),
                     summary(ratios)))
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

    def row(work, anchor, dump, toggle, call_args):
        # One call of ours: the program's dump of its output makes exactly one.
        mine = callgrind_instructions([bench], env=dict(os.environ, QX_BENCH_DUMP=dump), toggle=toggle)
        theirs = (callgrind_instructions([sys.executable, script, "--anchor-call", call_args + ",1"]) -
                  callgrind_instructions([sys.executable, script, "--anchor-call", call_args + ",0"]))
        return work, anchor, mine / 1e6, theirs / 1e6, "%.2f" % (mine / theirs)

    rows = [row("lines and bands, %d x %d, %d levels" % case, "contourpy", "contour,%d,%d,%d" % case,
                "*ContourEngine::Run*", "contour,%d,%d,%d" % case) for case in SECTION_CASES]
    rows += [row("gridding %d x %d nodes, %d points" % (across, down, columns * 50), "GDAL grid, radius %g" % radius,
                 "grid,%d,%d,%d" % (across, down, columns), "*ContourEngine::GridData*",
                 "grid,%d,%d,%d" % (across, down, columns)) for across, down, columns, radius in GRID_CASES]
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
        radius = next(r for across, down, columns, r in GRID_CASES if (across, down, columns) == (a, b, c))
        for _ in range(calls):
            gdal_once(ds, a, b, radius)


AVI_FRAMES, AVI_WIDTH, AVI_HEIGHT = 300, 1600, 1000


def ffmpeg_call(raw, out):
    """The AVI anchor: the same raw frames into the same codec and container, every frame a key frame,
    the colours cut to 5 bits without dithering as ours: the same file to the byte."""
    return ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra",
            "-s", "%dx%d" % (AVI_WIDTH, AVI_HEIGHT), "-r", "10", "-i", raw, "-vf", "scale=flags=neighbor",
            "-c:v", "msvideo1", "-keyint_min", "0", "-threads", "1", out]


def md5(path):
    import hashlib
    digest = hashlib.md5()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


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
        kept = os.path.join(folder, "ours.avi")
        bench_once(build, "bench_animation", "BM_AviEncode300Frames", env=dict(os.environ, QX_BENCH_RAW=raw,
                                                                               QX_BENCH_AVI=kept))
        if os.path.getsize(raw) != AVI_FRAMES * AVI_WIDTH * AVI_HEIGHT * 4:
            raise RuntimeError("the raw frames are not 300 of 1600 x 1000")
        call = ffmpeg_call(raw, out)
        subprocess.run(call, check=True)
        theirs_md5, ours_md5 = md5(out), md5(kept)
        if theirs_md5 != ours_md5:
            sys.exit("the AVI anchor does other work than ours: ffmpeg's file (%d bytes, MD5 %s) is not ours "
                     "(%d bytes, MD5 %s); nothing timed" % (os.path.getsize(out), theirs_md5, os.path.getsize(kept),
                                                            ours_md5))
        print("AVI anchor: %s (%.1f MB, MD5 %s, the same as ours)" % (" ".join(call), os.path.getsize(out) / 1e6,
                                                                     ours_md5))
        os.remove(kept)
        mine, theirs, ratios = [], [], []
        for _ in range(rounds):
            a, _ = bench_once(build, "bench_animation", "BM_AviEncode300Frames")
            start = time.perf_counter()
            subprocess.run(call, check=True)
            b = 1000 * (time.perf_counter() - start)
            mine.append(a)
            theirs.append(b)
            ratios.append(a / b)
    return ("AVI of 300 frames of 1600 x 1000, every one a key frame",
            "ffmpeg -vf scale=flags=neighbor -c:v msvideo1 -keyint_min 0 -threads 1 (the same file)",
            statistics.median(mine), statistics.median(theirs), summary(ratios))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--exports", action="store_true")
    parser.add_argument("--find-radius", action="store_true")
    parser.add_argument("--anchor-call")
    args = parser.parse_args()
    if args.anchor_call:
        anchor_call(args.anchor_call)
        return
    if args.find_radius:
        find_radius(args.build)
        return
    if not args.exports:  # the export anchors' outputs are checked in their rows
        try:
            checks(args.build)
        except Mismatch as m:
            sys.exit("the anchor does other work than ours: %s" % m)
    before = os.getloadavg()
    if args.exports:
        rows = [avi_row(args.build, args.rounds)]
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
