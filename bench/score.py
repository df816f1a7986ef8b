#!/usr/bin/env python3
"""Scores the benchmark's crawls against the generator's ground truth, and prints the table.

    score.py score --tool NAME --run DIR --truth DIR --host HOST --server NAME --delay MS
    score.py table RESULTS.jsonl --truth DIR
    score.py growth SMALL.jsonl LARGE.jsonl

`score` reads a run folder (time.txt from /usr/bin/time -v, the tool's own output, and the
server's access.log when there is one) and prints one JSON line. `table` turns those lines
into the text table, with each run's wall time as a ratio to wget's and wget2's on the same
server and delay, the median of each tool's runs with their fewest and most, and whether each
target is met. `growth` prints tarnwick's peak memory growth a page read between two sites.
"""

import argparse
import csv
import glob
import json
import os
import re
import sys

PRIVATE_FOLDER = "/private/"


def canonical(url, host):
    """The site path that `url` names, or None for a link to another host."""
    url = url.strip().split("#", 1)[0]
    for prefix in ("http://" + host, "https://" + host):
        rest = url[len(prefix):]
        if url.startswith(prefix) and rest[:1] in ("", "/"):
            url = rest or "/"
            break
    if not url.startswith("/"):
        return None
    while "/./" in url:
        url = url.replace("/./", "/")
    if url.endswith("/index.html"):
        url = url[: -len("index.html")]
    return url


def read_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as stream:
            return stream.read().splitlines()
    except FileNotFoundError:
        return []


def read_time(path):
    """Wall, CPU (user + system) seconds, peak RSS in MB and exit status from `time -v`."""
    values = {}
    for line in read_lines(path):
        key, _, value = line.strip().rpartition(": ")
        values[key] = value
    wall = 0.0
    for part in values.get("Elapsed (wall clock) time (h:mm:ss or m:ss)", "0").split(":"):
        wall = wall * 60 + float(part)
    cpu = float(values.get("User time (seconds)", 0)) + float(values.get("System time (seconds)", 0))
    rss = int(values.get("Maximum resident set size (kbytes)", 0)) / 1024
    status = int(values.get("Exit status", -1))
    return wall, cpu, rss, status


# Each reader gives the URLs that the tool saw answer 200, and those it reports broken.

def read_wget(run):
    ok, broken = [], []
    in_broken_list = False
    for line in read_lines(os.path.join(run, "tool.log")):
        if line.startswith("Found ") and line.endswith(" broken links."):
            in_broken_list = True
        elif line.startswith("FINISHED"):
            in_broken_list = False
        elif in_broken_list:
            if line.startswith("http"):
                broken.append(line.strip())
        else:
            # "... URL:http://h/p [size/size] -> "file" [1]" for a GET, "... URL: http://h/p 200 OK"
            # for a spider's HEAD.
            match = re.search(r" URL: ?(\S+) (?:\[|200 OK)", line)
            if match:
                ok.append(match.group(1))
    return ok, broken


def read_served(run):
    """What the server answered, for a peer timed without its log (wget2, quiet): None where the
    server keeps no log."""
    lines = read_lines(os.path.join(run, "access.log"))
    if not lines:
        return None, None
    ok, broken = [], []
    for line in lines:
        fields = line.split(" ", 3)
        if len(fields) < 4 or not fields[1].isdigit():
            continue
        status = int(fields[1])
        if status == 200:
            ok.append(fields[3])
        elif status >= 400:
            broken.append(fields[3])
    return ok, broken


def read_tarnwick(run):
    """Pages from the report's page section; failed page links from the links CSV (kind,url,...)."""
    ok, broken = [], []
    reports = sorted(glob.glob(os.path.join(run, "report-*.txt")))
    lines = read_lines(reports[0]) if reports else []
    failed_from_report = []
    section = None
    for line in lines:
        if re.fullmatch(r"\d* pages crawled", line):
            section = "pages"
        elif line.startswith("If this is a bad link, and not a missing page"):
            section = "failed"
        elif section == "pages" and not line:
            section = None
        elif section == "failed" and line.startswith("*-*-*"):
            section = None
        elif section == "pages":
            ok.append(line)
        elif section == "failed":
            failed_from_report.append(line)
    links = os.path.join(run, "links.csv")
    if os.path.exists(links):
        with open(links, newline="", encoding="utf-8", errors="replace") as stream:
            for row in csv.DictReader(stream):
                if (row.get("kind") or "").lower() == "failed":
                    broken.append(row.get("url") or "")
    else:
        broken = failed_from_report
    return ok, broken


def read_tarnwick_images(run):
    """The broken resources of the links CSV, which --check-resources lists."""
    links = os.path.join(run, "links.csv")
    if not os.path.exists(links):
        return []
    with open(links, newline="", encoding="utf-8", errors="replace") as stream:
        return [row.get("url") or "" for row in csv.DictReader(stream)
                if (row.get("kind") or "").lower() == "resource"]


def read_linkchecker(run):
    ok, broken = [], []
    rows = [line for line in read_lines(os.path.join(run, "stdout.txt")) if not line.startswith("#")]
    for row in csv.DictReader(rows, delimiter=";"):
        url = row.get("url") or row.get("urlname") or ""
        if (row.get("valid") or "").lower() == "true":
            ok.append(url)
        elif re.match(r"[45]\d\d", row.get("result") or ""):
            broken.append(url)
    return ok, broken


def read_httrack(run):
    """hts-cache/new.txt: one tab-separated line a URL, the status code in the 4th column."""
    ok, broken = [], []
    for line in read_lines(os.path.join(run, "mirror", "hts-cache", "new.txt"))[1:]:
        fields = line.split("\t")
        if len(fields) < 8 or not fields[3].isdigit():
            continue
        status, url = int(fields[3]), fields[7]
        if not url.startswith("http"):
            url = "http://" + url
        if status == 200:
            ok.append(url)
        elif status >= 400:
            broken.append(url)
    return ok, broken


def read_window(run):
    """The window writes no files: only the count it printed, "crawled N pages in the window"."""
    for line in read_lines(os.path.join(run, "stdout.txt")):
        match = re.match(r"crawled (\d+) pages in the window", line)
        if match:
            return int(match.group(1))
    return 0


READERS = {"tarnwick": read_tarnwick, "wget": read_wget, "wget2-spider": read_served,
           "wget2-get": read_served,
           "linkchecker": read_linkchecker, "httrack": read_httrack, "window": read_window}


def read_access_log(path, host):
    """Requests, requests into the robots-disallowed folder, and the rate of the last tenth of the
    requests over that of the first tenth: below 1 when a crawl slows down as it grows."""
    lines = read_lines(path)
    if not lines:
        return None, None, None
    disallowed = 0
    times = []
    for line in lines:
        fields = line.split(" ", 3)
        if len(fields) < 4:
            continue
        times.append(float(fields[0]))
        site_path = canonical(fields[3], host)
        if site_path and site_path.startswith(PRIVATE_FOLDER):
            disallowed += 1
    times.sort()
    flat = None
    tenth = len(times) // 10
    if tenth >= 10:
        head = times[tenth - 1] - times[0]
        tail = times[-1] - times[-tenth]
        if head > 0 and tail > 0:
            flat = head / tail
    return len(lines), disallowed, flat


def score(args):
    truth = {name: set(read_lines(os.path.join(args.truth, name + ".txt")))
             for name in ("pages", "broken", "disallowed")}
    # Sites made before the missing images have no such file.
    images_file = os.path.join(args.truth, "broken_images.txt")
    truth["images"] = set(read_lines(images_file)) if os.path.exists(images_file) else set()
    ok, broken = (set(), set()) if args.tool == "window" else READERS[args.tool](args.run)
    unknown = ok is None
    ok = {canonical(url, args.host) for url in ok or ()} - {None}
    broken = {canonical(url, args.host) for url in broken or ()} - {None}
    wall, cpu, rss, status = read_time(os.path.join(args.run, "time.txt"))
    requests, disallowed, flat = read_access_log(os.path.join(args.run, "access.log"), args.host)
    if disallowed is None:
        disallowed = len(ok & truth["disallowed"])
    result = {
        "server": args.server, "delay_ms": args.delay, "tool": args.tool, "status": status,
        "wall_s": wall, "cpu_s": cpu, "rss_mb": rss,
        "pages_found": len(ok & truth["pages"]), "pages_truth": len(truth["pages"]),
        "broken_found": len(broken & truth["broken"]), "broken_truth": len(truth["broken"]),
        "broken_wrong": len(broken - truth["broken"] - truth["images"]),
        "disallowed_fetched": disallowed, "requests": requests, "flat": flat,
        "images_found": None, "images_truth": len(truth["images"]),
    }
    if args.tool == "tarnwick" and truth["images"]:
        images = {canonical(url, args.host) for url in read_tarnwick_images(args.run)} - {None}
        result["images_found"] = len(images & truth["images"])
    if unknown:
        result.update(pages_found=None, broken_found=None, broken_wrong=None)
    if args.tool == "window":
        # Pages recorded as the window counts them; it lists no links to score.
        result.update(pages_found=READERS["window"](args.run), broken_found=None,
                      broken_wrong=None)
    json.dump(result, sys.stdout, sort_keys=True)
    sys.stdout.write("\n")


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

    first = runs[0]
    row = dict(first)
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


def summarize_all(results):
    """The rows in the order their tools first ran, each over all of its runs."""
    groups = {}
    for r in results:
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
    """Each target met or not: the speeds over the faster wget2 mode's, the peak at 20000 pages."""
    all_cores = 0.8 if pages >= 100000 else 0.7
    lines = []
    for server, goal, name in (("nginx", all_cores, "all cores"),
                               ("nginx@2cores", 0.9, "two cores")):
        r = rows.get((server, 0, "tarnwick"))
        ratio = r and peer_ratio(rows, r, ("wget2-spider", "wget2-get"))
        lines.append((name, "%s x wget2" % number(ratio), "<= %.1f x" % goal,
                      None if ratio is None else ratio <= goal))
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
    rows = summarize_all([json.loads(line) for line in read_lines(args.results) if line.strip()])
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
    rows = summarize_all([json.loads(line) for line in read_lines(path) if line.strip()])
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("score")
    one.add_argument("--tool", required=True, choices=sorted(READERS))
    one.add_argument("--run", required=True)
    one.add_argument("--truth", required=True)
    one.add_argument("--host", required=True)
    one.add_argument("--server", required=True)
    one.add_argument("--delay", type=int, required=True)
    every = commands.add_parser("table")
    every.add_argument("results")
    every.add_argument("--truth", required=True)
    sizes = commands.add_parser("growth")
    sizes.add_argument("small", help="results-SHAPE.jsonl of the smaller site")
    sizes.add_argument("large", help="results-SHAPE.jsonl of the larger site")
    args = parser.parse_args()
    {"score": score, "table": table, "growth": growth}[args.command](args)


if __name__ == "__main__":
    main()
