"""The benchmark's table: each tool's runs on a server and delay summed up in one row (the
medians, the fewest and most), the ratios to the peers, each target met or not; and tarnwick's
peak memory growth a page between two sizes of a site."""

import json
import os
import sys

COLUMNS = ("server", "delay", "tool", "exit", "wall s", "cpu s", "peak MB", "pages", "broken",
           "wrong", "images", "robots", "requests", "tail/head", "x wget", "x wget2", "x tarnwick",
           "cpu x tarnwick", "runs", "wall min / max", "cpu min / max", "MB min / max", "x floor")

# tarnwick's connections per host (--parallel), the K of a delayed run's floor.
TARNWICK_CONNECTIONS = 6

LEGEND = """\
Columns: exit: the tool's exit status (124: stopped at the bound); wall s, cpu s, peak MB: the
median of the runs; pages and broken: found, of the ground truth's; wrong: links reported broken
that are not; images: missing images found by tarnwick --check-resources, of the ground truth's
(bench/run.sh --check-resources); robots: requests into the folder that robots.txt disallows
(pages, broken, images: the fewest of the runs; wrong, robots: the most); requests and
tail/head (the rate of the last tenth of the requests over that of the first tenth) from the
server's log; x wget, x wget2: the median wall time over theirs (over the faster of
wget2-spider, `--spider`, and wget2-get, `--delete-after`: both quiet, so their pages and broken
links are what nginx answered 200 and 4xx, and not scored without its log); x tarnwick, cpu x
tarnwick: the window's wall and CPU time over those of tarnwick without a window (its pages are
the pages it recorded, and it lists no links to score); runs, and the fewest and most of wall,
CPU and peak; x floor: a delayed run's wall over requests x delay / %d, tarnwick's connections
per host (the requests from the server's log, or from nginx's of the same crawl at 0 ms).""" % (
    TARNWICK_CONNECTIONS)


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def summarize(runs):
    """One row's figures from the runs of one tool on one server and delay."""
    def known(key):
        return [r[key] for r in runs if r.get(key) is not None]

    def fewest(key):
        return min(known(key)) if known(key) else None

    def most(key):
        return max(known(key)) if known(key) else None

    def middle(key):
        return median(known(key)) if known(key) else None

    row = dict(runs[0])
    row.update({
        "status": "/".join(sorted({str(r["status"]) for r in runs})),
        "runs": len(runs), "wall_s": middle("wall_s"), "cpu_s": middle("cpu_s"),
        "rss_mb": middle("rss_mb"), "pages_found": fewest("pages_found"),
        "broken_found": fewest("broken_found"), "broken_wrong": most("broken_wrong"),
        "images_found": fewest("images_found"), "disallowed_fetched": most("disallowed_fetched"),
        "requests": middle("requests"), "flat": middle("flat"),
    })
    for key in ("wall_s", "cpu_s", "rss_mb"):
        row[key + "_range"] = (fewest(key), most(key))
    return row


def read_rows(path):
    """The rows of a results file in the order their tools first ran, each over all its runs."""
    groups = {}
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().splitlines()
    for line in lines:
        if line.strip():
            r = json.loads(line)
            groups.setdefault((r["server"], r["delay_ms"], r["tool"]), []).append(r)
    return {key: summarize(runs) for key, runs in groups.items()}


def floor_ratio(rows, r):
    """tarnwick's wall over the least a crawl of its requests at its connections can take."""
    if r["tool"] != "tarnwick" or r["delay_ms"] <= 0:
        return None
    requests = r["requests"]
    if requests is None:
        at_zero = rows.get(("nginx", 0, "tarnwick"))
        requests = at_zero and at_zero["requests"]
    if not requests:
        return None
    return r["wall_s"] / (requests * r["delay_ms"] / 1000 / TARNWICK_CONNECTIONS)


def peer_ratio(rows, r, peers):
    """The row's median wall over the faster peer's median on the same server and delay."""
    times = [rows.get((r["server"], r["delay_ms"], peer)) for peer in peers]
    base = min((t["wall_s"] for t in times if t and t["wall_s"]), default=None)
    return r["wall_s"] / base if base else None


def number(value, form="%.2f"):
    return "-" if value is None else form % value


def out_of(found, truth):
    return "-" if found is None else "%d/%d" % (found, truth)


def table_row(rows, r):
    ratios = []
    for peers in (("wget",), ("wget2-spider", "wget2-get"), ("tarnwick",)):
        shown = peers[0] != "tarnwick" or r["tool"] == "window"
        ratios.append(number(peer_ratio(rows, r, peers) if shown else None))
    headless = rows.get((r["server"], r["delay_ms"], "tarnwick"))
    cpu_ratio = (r["cpu_s"] / headless["cpu_s"]
                 if headless and headless["cpu_s"] and r["tool"] == "window" else None)
    spans = ["%s / %s" % (number(low, form), number(high, form))
             for key, form in (("wall_s", "%.2f"), ("cpu_s", "%.2f"), ("rss_mb", "%.1f"))
             for low, high in [r[key + "_range"]]]
    return (
        r["server"], "%d ms" % r["delay_ms"], r["tool"], r["status"], number(r["wall_s"]),
        number(r["cpu_s"]), number(r["rss_mb"], "%.1f"),
        out_of(r["pages_found"], r["pages_truth"]), out_of(r["broken_found"], r["broken_truth"]),
        number(r["broken_wrong"], "%d"), out_of(r.get("images_found"), r["images_truth"]),
        str(r["disallowed_fetched"]), number(r["requests"], "%d"), number(r["flat"]),
        *ratios, number(cpu_ratio), str(r["runs"]), *spans, number(floor_ratio(rows, r), "%.3f"))


def target_lines(rows, pages):
    """Each target met or not, at the sizes the targets name: the speeds over the faster wget2
    mode's (all cores at 20000 and 100000 pages, two cores at 20000), the peak at 20000 pages."""
    all_cores = 0.8 if pages >= 100000 else 0.7
    lines = []
    for server, goal, name, sizes in (("nginx", all_cores, "all cores", (20000, 100000)),
                                      ("nginx@2cores", 0.9, "two cores", (20000,))):
        r = rows.get((server, 0, "tarnwick"))
        ratio = r and peer_ratio(rows, r, ("wget2-spider", "wget2-get"))
        lines.append((name, "%s x wget2" % number(ratio), "<= %.1f x" % goal,
                      None if ratio is None or pages not in sizes else ratio <= goal))
    r = rows.get(("nginx", 0, "tarnwick"))
    peak = r and r["rss_mb"]
    lines.append(("peak memory", "%s MB" % number(peak, "%.1f"), "<= 50 MB at 20000 pages",
                  None if peak is None or pages != 20000 else peak <= 50))
    for (server, delay, tool), r in rows.items():
        if tool == "tarnwick" and delay > 0:
            ratio = floor_ratio(rows, r)
            lines.append(("%s at %d ms" % (server, delay), "%s x floor" % number(ratio, "%.3f"),
                          "<= 1.05 x", None if ratio is None else ratio <= 1.05))
    verdicts = {True: "met", False: "not met", None: "not judged here"}
    return ["  %-22s %-18s %-26s %s" % (name, measured, goal, verdicts[met])
            for name, measured, goal, met in lines]


def table(args):
    with open(os.path.join(args.truth, "summary.json")) as stream:
        site = json.load(stream)
    print("Site: %(pages)d pages, %(broken)d broken links, %(files)d files, %(outbound)d outbound "
          "links, %(disallowed)d disallowed by robots.txt, %(bytes)d bytes, seed %(seed)d" % site)
    print(LEGEND)
    print()
    rows = read_rows(args.results)
    lines = [COLUMNS] + [table_row(rows, r) for r in rows.values()]
    widths = [max(len(row[i]) for row in lines) for i in range(len(COLUMNS))]
    for row in lines:
        print("  ".join(cell.ljust(widths[i]) if i < 3 else cell.rjust(widths[i])
                        for i, cell in enumerate(row)).rstrip())
    print()
    print("Targets, by tarnwick's medians at %d generated pages:" % site["generated_pages"])
    print("\n".join(target_lines(rows, site["generated_pages"])))


def tarnwick_peak(path):
    """tarnwick's median peak and pages read at 0 ms, on nginx with every core where it ran."""
    rows = read_rows(path)
    candidates = [r for (server, delay, tool), r in rows.items()
                  if tool == "tarnwick" and delay == 0 and server != "nginx@2cores"]
    candidates.sort(key=lambda r: r["server"] != "nginx")
    if not candidates:
        sys.exit("score.py: no tarnwick run at 0 ms in %s" % path)
    return candidates[0]["rss_mb"], candidates[0]["pages_found"], candidates[0]["server"]


def growth(args):
    (small_mb, small_pages, server), (large_mb, large_pages, _) = (
        tarnwick_peak(args.small), tarnwick_peak(args.large))
    if not large_pages or large_pages <= small_pages:
        sys.exit("score.py: the second run must read more pages than the first")
    per_page = (large_mb - small_mb) * 1024 / (large_pages - small_pages)
    million = large_mb + per_page * (1000000 - large_pages) / 1024
    print("tarnwick's peak on %s at 0 ms: %.1f MB at %d pages read, %.1f MB at %d" % (
        server, small_mb, small_pages, large_mb, large_pages))
    print("growth: %.2f KB a page read (target <= 1.0: %s); a million pages, projected: %.2f GB" % (
        per_page, "met" if per_page <= 1.0 else "not met", million / 1024))
