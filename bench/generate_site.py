#!/usr/bin/env python3
"""Writes a deterministic test site for the benchmark, and its ground truth.

    generate_site.py --pages N --seed S --host 127.0.0.1:PORT --out DIR [--shape plain|realistic]
                     [--sitemap]

DIR/root/ is the site to serve; DIR/truth/ holds what a crawler that starts at "/" and
honours robots.txt should find: pages.txt, broken.txt, files.txt, outbound.txt,
disallowed.txt, broken_images.txt (with --broken-images: the missing images that its pages
show; else empty), broken_fragments.txt (of the realistic shape: each page#part linked that
the page has no id for; else empty) (one site path or outbound URL a line, sorted) and
summary.json. Absolute
links name HOST, so a site is generated for the port it will be served on. The same N, seed
and host give the same bytes.

--shape realistic (the benchmark's default) makes pages as real sites have them: anchor texts
drawn from a vocabulary (most of them distinct), about 10 % of the links with a #fragment, some
URLs linked with query strings (each variant a page of its own), stylesheets, scripts and
images, outbound links to many hosts under .invalid (a name that resolves nowhere), pages from
1.5 KB to a few over 1 MiB, and a tree no deeper than 6 below the home page.

--sitemap also writes the site's own sitemaps, named by robots.txt: /sitemap.xml, an index of
gzipped sitemaps of SITEMAP_URLS pages each, which list every page the crawl finds but the
query variants (so those are the pages missing from the sitemaps).
"""

import argparse
import gzip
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
SITEMAP_URLS = 10000
SITEMAP_NAMESPACE = "http://www.sitemaps.org/schemas/sitemap/0.9"


REAL_DEPTH = 6
REAL_OUTBOUND_HOSTS = 2000
REAL_FRAGMENT_SHARE = 0.055
# Every realistic page is cut into sections of these ids, which its fragment links name; one
# fragment link in BROKEN_FRAGMENT_SHARE names a part that no page has (broken_fragments.txt).
PARTS = ["part-%d" % number for number in range(1, 10)] + [
    "overview", "details", "history", "prices", "contact", "questions"]
BROKEN_FRAGMENT_SHARE = 0.002
REAL_QUERY_SHARE = 0.5  # of the links to one page in 50
QUERY_VARIANTS = ("?ref=nav", "?page=2", "?sort=name&order=asc", "?utm_source=feed", "?lang=en")
ASSETS = 60  # shared stylesheets and scripts, as a site's templates link them
SYLLABLES = ("ka ri to men sa lo vi der an tel mor pa su ne gra fi hol ber cu nar es lin "
             "do ve zu qua tro pen sil mar ko bi len fa ru gen ol ty wen").split()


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
    if path.endswith(".css"):
        return b"body { font: 16px/1.5 sans-serif; margin: 0 auto; max-width: 60em; }\n" * 40
    if path.endswith(".js"):
        return b"document.documentElement.className += ' js';\n" * 60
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
        targets += self.private_and_broken(index, broken)
        while len(targets) < wanted:
            targets.append(page_path(rng.randrange(pages)))
        rest = targets[1:]
        rng.shuffle(rest)
        return targets[:1] + rest

    def private_and_broken(self, index, broken):
        """Now and then a page robots.txt disallows, and `broken` links to pages that are not."""
        rng = self.rng
        targets = []
        if index > 0 and rng.random() < 0.002:
            targets.append("%spage-%d.html" % (PRIVATE_FOLDER, rng.randrange(PRIVATE_PAGES)))
        for _ in range(broken):
            targets.append("/sec-%03d/gone-%06d.html" % (
                rng.randrange(self.pages // PAGES_PER_FOLDER + 1), rng.randrange(self.pages * 2)))
        return targets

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


class RealisticSite(Site):
    """Pages shaped as real ones: see the module's help."""

    def __init__(self, pages, seed, host):
        super().__init__(pages, seed, host)
        rng = self.rng
        # A vocabulary of a few thousand words, so that texts of one to six of them seldom repeat.
        vocabulary = set(WORDS)
        while len(vocabulary) < 6000:
            vocabulary.add("".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 4))))
        self.vocabulary = sorted(vocabulary)
        self.paragraphs = [self.paragraph() for _ in range(3000)]
        # The smallest fan-out whose tree of depth REAL_DEPTH holds every page.
        self.fanout = 2
        while sum(self.fanout ** depth for depth in range(REAL_DEPTH + 1)) < pages:
            self.fanout += 1
        # A few pages over 1 MiB (at least one, about one in 5,000), the rest mostly small.
        self.large = set(rng.sample(range(1, pages), min(pages - 1, max(1, pages // 5000))))
        self.fragment_links = []  # (page, target, fragment) of each fragment no page has

    def paragraph(self):
        # Site's constructor draws its paragraphs before the vocabulary is made.
        words = [self.rng.choice(getattr(self, "vocabulary", WORDS))
                 for _ in range(self.rng.randint(20, 120))]
        words[0] = words[0].capitalize()
        return "<p>" + " ".join(words) + ".</p>\n"

    def words(self, low, high):
        return " ".join(self.rng.choice(self.vocabulary) for _ in range(self.rng.randint(low, high)))

    def page_links(self, index):
        rng = self.rng
        pages = self.pages
        targets = [page_path(0)]
        first_child = index * self.fanout + 1
        targets += [page_path(c) for c in range(first_child, min(first_child + self.fanout, pages))]
        if index > 0:
            targets.append(page_path((index - 1) // self.fanout))
        wanted = max(rng.randint(15, 60), len(targets))
        broken = sum(1 for _ in range(wanted) if rng.random() < BROKEN_SHARE)
        for _ in range(rng.randint(0, 4)):
            targets.append("https://%s.invalid/%s" % (
                "www.site-%04d" % rng.randrange(REAL_OUTBOUND_HOSTS),
                rng.choice(self.vocabulary)))
        if rng.random() < 0.05:
            targets.append(file_path(rng.randrange(self.files)))
        targets += self.private_and_broken(index, broken)
        while len(targets) < wanted:
            # Links to the site's top pages (its menu), to pages near this one, and anywhere.
            roll = rng.random()
            if roll < 0.25:
                other = rng.randrange(min(pages, 1 + self.fanout + self.fanout ** 2))
            elif roll < 0.75:
                other = min(pages - 1, max(0, index + rng.randint(-40, 40)))
            else:
                other = rng.randrange(pages)
            target = page_path(other)
            if other % 50 == 0 and rng.random() < REAL_QUERY_SHARE:
                # A page also linked with a query string, as a distinct URL that serves the file.
                target += QUERY_VARIANTS[rng.randrange(len(QUERY_VARIANTS))]
            targets.append(target)
        rest = targets[1:]
        rng.shuffle(rest)
        return targets[:1] + rest

    def resources(self, index):
        """The page's stylesheets, scripts and images, all of them there."""
        rng = self.rng
        styles = ["/assets/site.css"] + ["/assets/style-%02d.css" % rng.randrange(ASSETS)
                                         for _ in range(rng.randint(0, 2))]
        scripts = ["/assets/script-%02d.js" % rng.randrange(ASSETS) for _ in range(rng.randint(0, 3))]
        images = ["/img/photo-%05d.png" % rng.randrange(max(10, self.pages // 4))
                  for _ in range(rng.randint(0, 5))]
        return sorted(set(styles)), sorted(set(scripts)), images

    def href(self, source, target):
        # The plain spellings give 5 % of links a fragment; these give the rest of the 10 %.
        text = super().href(source, target)
        if "#" not in text and self.rng.random() < REAL_FRAGMENT_SHARE:
            text += "#" + self.rng.choice(PARTS)
        if "#" in text and self.rng.random() < BROKEN_FRAGMENT_SHARE:
            fragment = "gone-" + self.rng.choice(self.vocabulary)
            text = text.split("#", 1)[0] + "#" + fragment
            self.fragment_links.append((source, target, fragment))
        return text

    def page(self, index, source, targets, resources):
        rng = self.rng
        styles, scripts, images = resources
        title = "Home of the benchmark site" if index == 0 else self.words(2, 7).title()
        head = self.head(index, title, self.words(8, 8).split())
        links = "".join('<link rel="stylesheet" href="%s">\n' % self.href(source, path)
                        for path in styles)
        links += "".join('<script src="%s"></script>\n' % self.href(source, path) for path in scripts)
        parts = [head.replace("</head>", links + "</head>"), "<body>\n<h1>%s</h1>\n" % title,
                 '<nav><a href="#main">Skip to content</a></nav>\n<div id="main">\n']
        body = []
        for target in targets:
            text = self.words(1, 6)
            if rng.random() < 0.6:
                body.append("<li>%s</li>\n" % self.anchor(source, target, text))
            else:
                body.append("<p>%s %s %s.</p>\n" % (self.words(3, 12), self.anchor(source, target, text),
                                                   self.words(2, 10)))
        for path in images:
            body.append('<p><img src="%s" alt="%s"></p>\n' % (self.href(source, path), self.words(1, 4)))
        # The links and images in sections, as many as there are parts, each under its id.
        for number, part in enumerate(PARTS):
            share = body[number * len(body) // len(PARTS):(number + 1) * len(body) // len(PARTS)]
            parts.append('<section id="%s">\n%s</section>\n' % (part, "".join(share)))
        footer = "</div>\n</body>\n</html>\n"
        size = sum(len(part.encode()) for part in parts) + len(footer)
        if index in self.large:
            target_size = rng.randint(1 << 20, 3 << 20)
        else:
            # Mostly 5 to 60 KB, as pages with their templates are.
            target_size = int(min(400_000, max(1500, rng.lognormvariate(9.9, 0.7))))
        while size < target_size:
            paragraph = rng.choice(self.paragraphs)
            parts.append(paragraph)
            size += len(paragraph.encode())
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
    depth = -1
    while frontier:
        depth += 1
        following = []
        for path in frontier:
            # A URL with a query string serves the page of its path.
            for target in links[path.split("?", 1)[0]]:
                if not target.startswith("/"):
                    outbound.add(target)
                elif target.startswith(PRIVATE_FOLDER):
                    disallowed.add(target)
                elif target in files:
                    seen_files.add(target)
                elif target.split("?", 1)[0] not in links:
                    broken.add(target)
                elif target not in found:
                    found.add(target)
                    following.append(target)
        frontier = following
    return found, broken, seen_files, outbound, disallowed, depth


def write_sitemaps(root, host, found):
    """An index of gzipped sitemaps that list the pages found, and robots.txt naming it."""
    origin = "http://" + host
    paths = sorted(path for path in found if "?" not in path)
    names = []
    for start in range(0, len(paths), SITEMAP_URLS):
        name = "/sitemap-%d.xml.gz" % (len(names) + 1)
        body = "".join("<url><loc>%s%s</loc></url>\n" % (origin, path)
                       for path in paths[start:start + SITEMAP_URLS])
        xml = '<?xml version="1.0" encoding="UTF-8"?>\n<urlset xmlns="%s">\n%s</urlset>\n' % (
            SITEMAP_NAMESPACE, body)
        write(root, name, gzip.compress(xml.encode(), mtime=0))
        names.append(name)
    index = "".join("<sitemap><loc>%s%s</loc></sitemap>\n" % (origin, name) for name in names)
    write(root, "/sitemap.xml", '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<sitemapindex xmlns="%s">\n%s</sitemapindex>\n' % (SITEMAP_NAMESPACE, index))
    write(root, "/robots.txt", "User-agent: *\nDisallow: %s\nSitemap: %s/sitemap.xml\n" % (
        PRIVATE_FOLDER, origin))


def generate(pages, seed, host, out, broken_images=False, shape="plain", sitemap=False):
    site = (RealisticSite if shape == "realistic" else Site)(pages, seed, host)
    realistic = shape == "realistic"
    assets = set()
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
        link_count += len(targets)
        name = "/index.html" if index == 0 else source
        if realistic:
            resources = site.resources(index)
            links[source] = targets + [path for group in resources for path in group]
            assets.update(links[source][len(targets):])
            total += write(root, name, site.page(index, source, targets, resources))
            continue
        image = file_path(site.rng.randrange(site.files)) if site.rng.random() < 0.1 else None
        links[source] = targets + ([image] if image else [])
        if broken_images and image_rng.random() < 0.05:
            missing[source] = "/img/missing-%05d.png" % image_rng.randrange(pages)
        total += write(root, name, site.page(index, source, targets, image, missing.get(source)))
    for number in range(PRIVATE_PAGES):
        source = "%spage-%d.html" % (PRIVATE_FOLDER, number)
        targets = [page_path(0), "%sgone-%d.html" % (PRIVATE_FOLDER, number)]
        total += write(root, source, Site.page(site, pages + number, source, targets, None))
    files = {file_path(index) for index in range(site.files)} | assets
    for path in sorted(files):
        total += write(root, path, file_bytes(path))
    write(root, "/robots.txt", "User-agent: *\nDisallow: %s\n" % PRIVATE_FOLDER)

    found, broken, seen_files, outbound, disallowed, depth = truth(links, files)
    if sitemap:
        write_sitemaps(root, host, found)
    broken_images = {missing[page] for page in found if page in missing}
    # A part that is not there, of a page read, linked from a page read.
    broken_fragments = {target + "#" + fragment
                        for source, target, fragment in getattr(site, "fragment_links", ())
                        if source in found and target in found}
    folder = os.path.join(out, "truth")
    os.makedirs(folder, exist_ok=True)
    for name, values in (("pages", found), ("broken", broken), ("files", seen_files),
                         ("outbound", outbound), ("disallowed", disallowed),
                         ("broken_images", broken_images), ("broken_fragments", broken_fragments)):
        with open(os.path.join(folder, name + ".txt"), "w") as stream:
            stream.writelines(value + "\n" for value in sorted(values))
    summary = {"shape": shape, "pages": len(found), "broken": len(broken), "files": len(seen_files),
               "broken_images": len(broken_images), "broken_fragments": len(broken_fragments),
               "outbound": len(outbound), "disallowed": len(disallowed), "links": link_count, "depth": depth,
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
    parser.add_argument("--shape", choices=("plain", "realistic"), default="plain",
                        help="plain: the first benchmark's site; realistic: see above")
    parser.add_argument("--sitemap", action="store_true",
                        help="also the site's own sitemaps, named by robots.txt: see above")
    args = parser.parse_args()
    if args.broken_images and args.shape != "plain":
        parser.error("--broken-images needs --shape plain")
    if args.pages < 1:
        parser.error("--pages must be at least 1")
    # Written beside the target and renamed at the end, so a cut-short run leaves no half site.
    partial = args.out.rstrip("/") + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    summary = generate(args.pages, args.seed, args.host, partial, args.broken_images, args.shape,
                       args.sitemap)
    shutil.rmtree(args.out, ignore_errors=True)
    os.rename(partial, args.out)
    json.dump(summary, sys.stdout, sort_keys=True)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
