#!/usr/bin/env python3
"""Scores the benchmark's crawls against the generator's ground truth, and prints the table.

    score.py score --tool NAME --run DIR --truth DIR --host HOST --server NAME --delay MS
    score.py table RESULTS.jsonl --truth DIR
    score.py growth SMALL.jsonl LARGE.jsonl

`score` reads a run folder (time.txt from /usr/bin/time -v, the tool's own output, and the
server's access.log when there is one) and prints one JSON line. `table` turns those lines
into the text table (results_table.py), with each tool's median wall time as a ratio to
wget's and wget2's on the same server and delay, and whether each target is met. `growth`
prints tarnwick's peak memory growth a page read between two sites.
"""

import argparse
import csv
import glob
import json
import os
import re
import sys

from results_table import growth, table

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
