#!/usr/bin/env python3
"""Writes a deterministic test site for the benchmark, and its ground truth.

    generate_site.py --pages N --seed S --host 127.0.0.1:PORT --out DIR

DIR/root/ is the site to serve; DIR/truth/ holds what a crawler that starts at "/" and
honours robots.txt should find: pages.txt, broken.txt, files.txt, outbound.txt,
disallowed.txt, broken_images.txt (with --broken-images: the missing images that its pages
show; else empty) (one site path or outbound URL a line, sorted) and summary.json. Absolute
links name HOST, so a site is generated for the port it will be served on. The same N, seed
and host give the same bytes.
"""

import argparse
import json
import os
import posixpath
import random
import shutil
import sys

PAGES_PER_FOLDER = 500
TREE_FANOUT = 10  # every page is linked from its parent in a tree rooted at the home page
PRIVATE_FOLDER = "/private/"
PRIVATE_PAGES = 4
BROKEN_SHARE = 0.01
PAGE_BYTES = (2048, 20480)
LINKS_PER_PAGE = (10, 30)
OUTBOUND_HOSTS = 40  # under the reserved .example TLD, so no link can reach a real host

WORDS = (
    "crawler sitemap garden harbour lantern meadow orchard pebble quarry river saddle timber "
    "valley willow anchor beacon canyon delta ember falcon glacier heron island juniper kettle "
    "ledger marble nectar oyster prairie quiver raven summit thistle umber velvet walnut yarrow "
    "zephyr almond birch cedar dune fern grove hazel iris jasper kelp lichen maple nettle olive "
    "pine quartz reed sorrel tansy ulmus vetch wheat yew zinnia café naïve façade über"
).split()

FREQUENCIES = ("always", "hourly", "daily", "weekly", "monthly", "yearly", "never")

PDF_BYTES = b"%PDF-1.4\n%%EOF\n"
PNG_BYTES = b"\x89PNG\r\n\x1a\n\x00\x00\x00\x00IEND\xaeB`\x82"
GIF_BYTES = b"GIF89a\x01\x00\x01\x00\x00\x00\x00;"


def page_path(index):
    if index == 0:
        return "/"
    return "/sec-%03d/page-%06d.html" % (index // PAGES_PER_FOLDER, index)


def file_path(index):
    kind = index % 3
    if kind == 0:
        return "/files/doc-%05d.pdf" % index
    if kind == 1:
        return "/img/pic-%05d.png" % index
    return "/img/pic-%05d.gif" % index


def file_bytes(path):
    if path.endswith(".pdf"):
        return PDF_BYTES
    if path.endswith(".png"):
        return PNG_BYTES
    return GIF_BYTES


class Site:
    def __init__(self, pages, seed, host):
        self.pages = pages
        self.host = host
        self.rng = random.Random(seed)
        self.files = max(9, pages // 40)
        self.paragraphs = [self.paragraph() for _ in range(1500)]

    def paragraph(self):
        words = [self.rng.choice(WORDS) for _ in range(self.rng.randint(25, 90))]
        words[0] = words[0].capitalize()
        return "<p>" + " ".join(words) + ".</p>\n"

    def href(self, source, target):
        """One of the ways a page may spell a link to `target` (a site path)."""
        rng = self.rng
        roll = rng.random()
        if roll < 0.3:
            text = self.relative(source, target)
        elif roll < 0.65:
            text = target
        elif roll < 0.9:
            text = "http://" + self.host + target
        elif roll < 0.95:
            text = self.relative(source, target) + "#part-%d" % rng.randint(1, 9)
        elif target == "/":
            text = "/index.html"
        else:
            # A dot segment, which a crawler removes before it compares URLs.
            folder, name = posixpath.split(target)
            text = folder + "/./" + name
        return text

    @staticmethod
    def relative(source, target):
        folder = posixpath.dirname(source) or "/"
        if target == "/":
            return "./" if folder == "/" else posixpath.relpath("/", folder) + "/"
        return posixpath.relpath(target, folder)

    def anchor(self, source, target, label):
        rng = self.rng
        text = self.href(source, target) if target.startswith("/") else target
        roll = rng.random()
        if roll < 0.1:
            return "<a href='%s'>%s</a>" % (text, label)
        if roll < 0.15:
            return '<A HREF="%s">%s</A>' % (text, label)
        if roll < 0.2:
            return '<a class="nav" title="%s" href="%s">%s</a>' % (label, text, label)
        return '<a href="%s">%s</a>' % (text, label)

    def head(self, index, title, words):
        rng = self.rng
        lines = [
            "<!DOCTYPE html>",
            "<html lang=\"en\">",
            "<head>",
            '<meta charset="utf-8">',
            "<title>%s</title>" % title,
        ]
        keywords = rng.sample(words, min(len(words), rng.randint(3, 6)))
        if rng.random() < 0.3:
            keywords.append(rng.choice(WORDS))  # a keyword the body may lack
        lines.append('<meta name="keywords" content="%s">' % ", ".join(keywords))
        if rng.random() < 0.8:
            described = " ".join(rng.choice(words) for _ in range(rng.randint(3, 25)))
            lines.append('<meta name="description" content="Page %d about %s">' % (index, described))
        if rng.random() < 0.6:
            attribute = "value" if rng.random() < 0.2 else "content"
            lines.append('<meta name="SMPriority" %s="%.1f">' % (attribute, rng.randint(1, 10) / 10))
        if rng.random() < 0.4:
            lines.append('<meta name="SMFreq" content="%s" />' % rng.choice(FREQUENCIES))
        if rng.random() < 0.4:
            key = "date" if rng.random() < 0.25 else "SMMod"
            lines.append('<META NAME="%s" CONTENT="2024-%02d-%02d">'
                         % (key, rng.randint(1, 12), rng.randint(1, 28)))
        if rng.random() < 0.02:
            lines.append('<meta name="robots" content="noindex,follow">')
        lines.append("</head>")
        return "\n".join(lines) + "\n"

    def page_links(self, index):
        """The targets of page `index`: site paths (pages, files, broken, private) and outbound URLs."""
        rng = self.rng
        pages = self.pages
        targets = [page_path(0)]
        if index > 0:
            targets.append(page_path(index - 1))
        if index + 1 < pages:
            targets.append(page_path(index + 1))
        first_child = index * TREE_FANOUT + 1
        targets += [page_path(c) for c in range(first_child, min(first_child + TREE_FANOUT, pages))]
        wanted = max(rng.randint(*LINKS_PER_PAGE), len(targets))
        broken = sum(1 for _ in range(wanted) if rng.random() < BROKEN_SHARE)
        if rng.random() < 0.15:
            targets.append(file_path(rng.randrange(self.files)))
        if rng.random() < 0.3:
            scheme = "https" if rng.random() < 0.5 else "http"
            targets.append("%s://www.partner-%02d.example/%s.html"
                           % (scheme, rng.randrange(OUTBOUND_HOSTS), rng.choice(WORDS[:40])))
        if index > 0 and rng.random() < 0.002:
            targets.append("%spage-%d.html" % (PRIVATE_FOLDER, rng.randrange(PRIVATE_PAGES)))
        for _ in range(broken):
            targets.append("/sec-%03d/gone-%06d.html" % (
                rng.randrange(pages // PAGES_PER_FOLDER + 1), rng.randrange(pages * 2)))
        while len(targets) < wanted:
            targets.append(page_path(rng.randrange(pages)))
        rest = targets[1:]
        rng.shuffle(rest)
        return targets[:1] + rest

    def page(self, index, source, targets, extra_image, missing_image=None):
        rng = self.rng
        words = rng.sample(WORDS, 8)
        title = "Home of the benchmark site" if index == 0 else \
            "Page %d: %s" % (index, " ".join(words[:3]).title())
        parts = [self.head(index, title, words), "<body>\n<h1>%s</h1>\n<ul>\n" % title]
        for number, target in enumerate(targets):
            parts.append("<li>%s</li>\n" % self.anchor(source, target, "link %d" % number))
        parts.append("</ul>\n")
        if extra_image is not None:
            parts.append('<p><img src="%s" alt="figure"></p>\n' % self.href(source, extra_image))
        if missing_image is not None:
            parts.append('<p><img src="%s" alt="lost figure"></p>\n'
                         % self.href(source, missing_image))
        if index > 0 and rng.random() < 0.01:
            parts.append('<p><a href="mailto:webmaster@site.example">Write to us</a></p>\n')
        parts.append("<p>%s</p>\n" % " ".join(words))
        footer = "</body>\n</html>\n"
        size = sum(len(part.encode()) for part in parts) + len(footer)
        target_size = rng.randint(*PAGE_BYTES)
        for _ in range(200):
            paragraph = rng.choice(self.paragraphs)
            if size + len(paragraph.encode()) > target_size:
                break
            parts.append(paragraph)
            size += len(paragraph.encode())
        if size < PAGE_BYTES[0]:
            parts.append("<!-- %s -->\n" % ("." * (PAGE_BYTES[0] - size)))
        parts.append(footer)
        return "".join(parts)


def write(root, path, data):
    full = os.path.join(root, path.lstrip("/"))
    if full.endswith("/"):
        full += "index.html"
    os.makedirs(os.path.dirname(full), exist_ok=True)
    data = data if isinstance(data, bytes) else data.encode()
    with open(full, "wb") as stream:
        stream.write(data)
    return len(data)


def truth(links, files):
    """What a crawler that starts at "/" and honours robots.txt finds, by a breadth-first walk."""
    found, broken, seen_files, outbound, disallowed = {"/"}, set(), set(), set(), set()
    frontier = ["/"]
    while frontier:
        following = []
        for path in frontier:
            for target in links[path]:
                if not target.startswith("/"):
                    outbound.add(target)
                elif target.startswith(PRIVATE_FOLDER):
                    disallowed.add(target)
                elif target in files:
                    seen_files.add(target)
                elif target not in links:
                    broken.add(target)
                elif target not in found:
                    found.add(target)
                    following.append(target)
        frontier = following
    return found, broken, seen_files, outbound, disallowed


def generate(pages, seed, host, out, broken_images=False):
    site = Site(pages, seed, host)
    # Missing images draw on a generator of their own, so the site without them stays the same.
    image_rng = random.Random(seed + 1)
    missing = {}
    root = os.path.join(out, "root")
    links = {}
    total = 0
    link_count = 0
    for index in range(pages):
        source = page_path(index)
        targets = site.page_links(index)
        image = file_path(site.rng.randrange(site.files)) if site.rng.random() < 0.1 else None
        links[source] = targets + ([image] if image else [])
        if broken_images and image_rng.random() < 0.05:
            missing[source] = "/img/missing-%05d.png" % image_rng.randrange(pages)
        link_count += len(targets)
        total += write(root, "/index.html" if index == 0 else source,
                       site.page(index, source, targets, image, missing.get(source)))
    for number in range(PRIVATE_PAGES):
        source = "%spage-%d.html" % (PRIVATE_FOLDER, number)
        targets = [page_path(0), "%sgone-%d.html" % (PRIVATE_FOLDER, number)]
        total += write(root, source, site.page(pages + number, source, targets, None))
    files = {file_path(index) for index in range(site.files)}
    for path in sorted(files):
        total += write(root, path, file_bytes(path))
    write(root, "/robots.txt", "User-agent: *\nDisallow: %s\n" % PRIVATE_FOLDER)

    found, broken, seen_files, outbound, disallowed = truth(links, files)
    broken_images = {missing[page] for page in found if page in missing}
    folder = os.path.join(out, "truth")
    os.makedirs(folder, exist_ok=True)
    for name, values in (("pages", found), ("broken", broken), ("files", seen_files),
                         ("outbound", outbound), ("disallowed", disallowed),
                         ("broken_images", broken_images)):
        with open(os.path.join(folder, name + ".txt"), "w") as stream:
            stream.writelines(value + "\n" for value in sorted(values))
    summary = {"pages": len(found), "broken": len(broken), "files": len(seen_files),
               "broken_images": len(broken_images),
               "outbound": len(outbound), "disallowed": len(disallowed), "links": link_count,
               "bytes": total, "seed": seed, "host": host, "generated_pages": pages}
    with open(os.path.join(folder, "summary.json"), "w") as stream:
        json.dump(summary, stream, indent=1, sort_keys=True)
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pages", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--host", required=True, help="host:port that absolute links name")
    parser.add_argument("--out", required=True)
    parser.add_argument("--broken-images", action="store_true",
                        help="about one page in 20 also shows an image that is missing")
    args = parser.parse_args()
    if args.pages < 1:
        parser.error("--pages must be at least 1")
    # Written beside the target and renamed at the end, so a cut-short run leaves no half site.
    partial = args.out.rstrip("/") + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    summary = generate(args.pages, args.seed, args.host, partial, args.broken_images)
    shutil.rmtree(args.out, ignore_errors=True)
    os.rename(partial, args.out)
    json.dump(summary, sys.stdout, sort_keys=True)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
