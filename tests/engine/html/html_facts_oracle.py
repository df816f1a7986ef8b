#!/usr/bin/env python3
"""The HTML reader's differential test: each page read by html5lib (the reference parser of
the HTML Standard), its CSS by tinycss2 (a tokenizer of CSS Syntax Level 3), and the facts the
engine extracts compared with those of the engine's one-pass reader.

    html_facts_oracle.py [--mixed N] [--generated GENERATOR] DUMP PAGE_OR_FOLDER...

DUMP is the html_facts_dump program. --mixed N adds N pages made of pieces of the pages given,
cut at random places and put together in a random order (seeded: the same pages each run), for
the states that no page written by hand runs into. --generated adds the pages of a 200-page site
written by the benchmark's GENERATOR (bench/generate_site.py). The reader must agree with
html5lib on every page. Exit 0 when all agree, 1 if not, 77 (skipped) without html5lib or
tinycss2. (libxml2's reader, an HTML4 parser, is held to agreement by the html_reader fuzz
target only, on the markup both parsers read alike.)
"""
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    import html5lib
    import tinycss2
    from html5lib import _tokenizer
    from html5lib.constants import namespaces, tokenTypes
except ImportError:
    print("html5lib or tinycss2 is not installed (Debian: python3-html5lib, python3-tinycss2);"
          " skipped")
    sys.exit(77)

HTML_NAMESPACE = namespaces["html"]
SPACING = " \t\n\r\f"
RESOURCE_RELS = ("stylesheet", "icon", "preload", "manifest")
RAW_TEXT = ("title", "textarea", "script", "style", "xmp", "iframe", "noembed", "noframes",
            "plaintext")
PHRASING = ("a", "abbr", "b", "bdi", "bdo", "cite", "code", "data", "dfn", "em", "font", "i",
            "kbd", "mark", "q", "s", "samp", "small", "span", "strong", "sub", "sup", "time", "u",
            "var")
HEADINGS = ("h1", "h2", "h3", "h4", "h5", "h6")


def collapse(text):
    return " ".join(part for part in re.split("[ \t\n\r\f]+", text) if part)


def escaped(text):
    return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
            .replace("\t", "\\t"))


def has_token(tokens, wanted):
    return any(token.lower() == wanted for token in re.split("[ \t\n\r\f]+", tokens) if token)


def refresh_url(content):
    """The browsers' steps for a declarative refresh: (parsed, url)."""
    at, n = 0, len(content)
    while at < n and content[at] in SPACING:
        at += 1
    start = at
    while at < n and content[at].isdigit() and content[at] in "0123456789":
        at += 1
    if at == start and (at >= n or content[at] != "."):
        return False, ""
    while at < n and (content[at] in "0123456789."):
        at += 1
    if at < n:
        if content[at] not in ";," + SPACING:
            return False, ""
        while at < n and content[at] in SPACING:
            at += 1
        if at < n and content[at] in ";,":
            at += 1
        while at < n and content[at] in SPACING:
            at += 1
    if at >= n:
        return True, ""
    whole = content[at:]
    if content[at] in "uU":
        at += 1
        if not (at < n and content[at] in "rR" and at + 1 < n and content[at + 1] in "lL"):
            return True, whole
        at += 2
        while at < n and content[at] in SPACING:
            at += 1
        if at >= n or content[at] != "=":
            return True, whole
        at += 1
        while at < n and content[at] in SPACING:
            at += 1
    if at < n and content[at] in "'\"":
        quote = content[at]
        rest = content[at + 1:]
        return True, rest.split(quote, 1)[0]
    return True, content[at:]


def srcset_urls(srcset):
    urls, at, n = [], 0, len(srcset)
    while at < n:
        while at < n and (srcset[at] in SPACING or srcset[at] == ","):
            at += 1
        if at >= n:
            break
        start = at
        while at < n and srcset[at] not in SPACING:
            at += 1
        url = srcset[start:at]
        if url.endswith(","):
            url = url.rstrip(",")
        else:
            in_parens = False
            while at < n and (in_parens or srcset[at] != ","):
                if srcset[at] == "(":
                    in_parens = True
                elif srcset[at] == ")":
                    in_parens = False
                at += 1
        if url:
            urls.append(url)
    return urls


def css_urls(tokens, found, off=False):
    """The references of CSS tokens in order, as (url, whether an @import names it): url() and
    the string of an @import, but none in the prelude of an @namespace (`off`), which ends at
    its ";" or block."""
    namespace, after_import = False, False
    for token in tokens:
        if token.type == "whitespace":
            continue
        imported, after_import = after_import, False
        if namespace and (token.type == "{} block" or
                          (token.type == "literal" and token.value == ";")):
            namespace = False
        skip = off or namespace
        if token.type == "url" and not skip:
            found.append((token.value, imported))
        elif imported and token.type == "string" and not skip:
            found.append((token.value, True))
        elif token.type == "function" and token.lower_name == "url" and not skip:
            first = [t for t in token.arguments if t.type != "whitespace"][:1]
            if first and first[0].type == "string":
                found.append((first[0].value, imported))
        elif token.type == "at-keyword":
            after_import = token.lower_value == "import"
            namespace = namespace or token.lower_value == "namespace"
        content = getattr(token, "content", None) or getattr(token, "arguments", None)
        if content:
            css_urls(content, found, skip)
    return found


def css_references(css):
    """As the C++ reader keeps them: blanks at the ends dropped, no empty, data: or fragment
    reference; an escaped surrogate is U+FFFD."""
    urls = css_urls(tinycss2.parse_component_value_list(css, skip_comments=True), [])
    urls = [(re.sub("[\ud800-\udfff]", "\ufffd", url).strip(SPACING), imported)
            for url, imported in urls]
    return [(url, imported) for url, imported in urls
            if url and not url.startswith("#") and not url.lower().startswith("data:")]


class Collector:
    """The facts from html5lib's tokens as its parser reads them (so that its tree builder sets
    the tokenizer's states), by the rules of the C++ readers' collector: each link once, as
    written, however the tree builder then moves or clones its element."""

    def __init__(self):
        self.fields = dict.fromkeys(
            ("title", "keywords", "description", "robots", "base", "canonical", "refresh"), "")
        self.seen = set()
        self.links, self.texts, self.resources = [], [], []
        self.in_title, self.title, self.anchor, self.anchor_text = False, "", None, ""
        self.in_style, self.style = False, ""
        self.raw, self.in_word, self.words, self.anchors, self.alternates = None, False, 0, [], []
        self.h1_count, self.in_h1, self.h1, self.lang = 0, False, "", None
        self.no_alt, self.empty_alt, self.nofollow = 0, 0, 0

    def add_anchor(self, anchor):
        if anchor and "\n" not in anchor:
            self.anchors.append(anchor)

    def start_audited(self, name, attributes, in_foreign):
        if name not in PHRASING:
            self.in_word = False
        if in_foreign:
            return
        if name in HEADINGS:
            self.end_audited(name)
        if name == "h1":
            self.h1_count += 1
            self.in_h1 = self.h1_count == 1
        if name == "html" and self.lang is None and "lang" in attributes:
            self.lang = collapse(attributes["lang"])
        if name in RAW_TEXT:
            self.raw = name
        if name == "img":
            if "alt" not in attributes:
                self.no_alt += 1
            elif not attributes["alt"].strip(SPACING):
                self.empty_alt += 1

    def end_audited(self, name):
        if name not in PHRASING:
            self.in_word = False
        if name == self.raw:
            self.raw = None
        if self.in_h1 and name in HEADINGS:
            self.in_h1 = False
            self.h1 = collapse(self.h1)

    def first(self, field, value):
        if field not in self.seen:
            self.seen.add(field)
            self.fields[field] = value

    def end_anchor(self):
        self.texts[self.anchor] = collapse(self.anchor_text)
        self.anchor, self.anchor_text = None, ""

    def start(self, name, attributes, in_foreign, self_closing):
        get = attributes.get
        if "id" in attributes:
            self.add_anchor(get("id"))
        self.start_audited(name, attributes, in_foreign)
        if "style" in attributes:
            # No @import in a list of declarations: browsers read no style sheet there.
            self.resources += [(url, "style attribute", False)
                               for url, _ in css_references(get("style"))]
        if name in ("a", "area"):
            if name == "a" and self.anchor is not None:
                self.end_anchor()
            if name == "a" and not in_foreign:
                self.add_anchor(get("name", ""))
            if "href" not in attributes:
                return
            if has_token(get("rel", ""), "nofollow"):
                self.nofollow += 1
            self.links.append(get("href"))
            self.texts.append(collapse(get("alt", "")) if name == "area" else "")
            if name == "a" and not (in_foreign and self_closing):
                self.anchor = len(self.links) - 1
        elif name in ("frame", "iframe") and "src" in attributes:
            self.links.append(get("src"))
            self.texts.append("")
        elif name == "style" and not in_foreign:
            self.in_style = True
        elif name == "title":
            if "title" not in self.seen and not in_foreign:
                self.seen.add("title")
                self.in_title = True
        elif name == "base" and "href" in attributes:
            self.first("base", get("href"))
        elif name == "meta":
            meta = collapse(get("name", "")).lower()
            content = collapse(get("content", ""))
            if meta in ("keywords", "description", "robots") and content:
                self.first(meta, content)
            if ("refresh" not in self.seen and "content" in attributes
                    and collapse(get("http-equiv", "")).lower() == "refresh"):
                parsed, url = refresh_url(get("content"))
                if parsed:
                    self.first("refresh", url)
        elif name == "link" and "href" in attributes:
            if has_token(get("rel", ""), "alternate") and "hreflang" in attributes:
                self.alternates.append((collapse(get("hreflang")), get("href")))
            if has_token(get("rel", ""), "canonical"):
                self.first("canonical", get("href"))
            if any(has_token(get("rel", ""), rel) for rel in RESOURCE_RELS):
                self.resources.append((get("href"), "", has_token(get("rel", ""), "stylesheet")))
        elif name == "img":
            alt = get("alt", "")
            if "src" in attributes:
                self.resources.append((get("src"), collapse(alt), False))
            self.resources += [(url, collapse(alt), False)
                               for url in srcset_urls(get("srcset", ""))]
            if self.anchor is not None and alt:
                self.anchor_text += " " + alt
        elif name == "source":
            if "src" in attributes:
                self.resources.append((get("src"), "", False))
            self.resources += [(url, "", False) for url in srcset_urls(get("srcset", ""))]
        elif name in ("script", "embed", "track") and "src" in attributes:
            self.resources.append((get("src"), "", False))
        elif name in ("video", "audio"):
            self.resources += [(get(k), "", False) for k in ("src", "poster") if k in attributes]
        elif name == "object" and "data" in attributes:
            self.resources.append((get("data"), "", False))
        elif name == "input" and collapse(get("type", "")).lower() == "image":
            if "src" in attributes:
                self.resources.append((get("src"), "", False))

    def end(self, name):
        self.end_audited(name)
        if name == "style" and self.in_style:
            self.in_style = False
            self.resources += [(url, "<style>", imported)
                               for url, imported in css_references(self.style)]
            self.style = ""
        elif name == "title" and self.in_title:
            self.in_title = False
            self.fields["title"] = collapse(self.title)
        elif name == "a" and self.anchor is not None:
            self.end_anchor()

    def text(self, text):
        if self.in_style:
            self.style += text
        text = text.replace("\0", "")  # dropped by the tree builder
        if self.raw is None:
            for c in text:
                spacing = c in SPACING
                if not spacing and not self.in_word:
                    self.words += 1
                self.in_word = not spacing
        if self.in_h1 and self.raw is None:
            self.h1 += text
        if self.in_title:
            self.title += text
        if self.anchor is not None:
            self.anchor_text += text

    def lines(self):
        if self.in_style:
            self.end("style")
        if self.in_title:
            self.end("title")
        if self.anchor is not None:
            self.end_anchor()
        if self.in_h1:
            self.end_audited("h1")
        out = ["%s: %s" % (k, escaped(v)) for k, v in self.fields.items()]
        out += ["h1: %d\t%s" % (self.h1_count, escaped(self.h1)),
                "images without alt: %d\t%d" % (self.no_alt, self.empty_alt),
                "nofollow links: %d" % self.nofollow, "words: %d" % self.words,
                "lang: %s" % escaped(self.lang or "")]
        out += ["anchor: %s" % escaped(a) for a in self.anchors]
        out += ["alternate: %s\t%s" % (escaped(l), escaped(h)) for l, h in self.alternates]
        out += ["link: %s\t%s" % (escaped(h), escaped(t)) for h, t in zip(self.links, self.texts)]
        out += ["resource: %s\t%s%s" % (escaped(u), escaped(t), "\tstylesheet" if sheet else "")
                for u, t, sheet in self.resources]
        return out


_collector = None
_tokens = _tokenizer.HTMLTokenizer.__iter__


def _recorded_tokens(tokenizer):
    """html5lib's tokens, each handed to the collector once its parser has taken it: its
    attributes as the tokenizer gave them, and the namespace the parser put it in."""
    for token in _tokens(tokenizer):
        kind = token["type"]
        attributes = dict(token["data"]) if kind == tokenTypes["StartTag"] else None
        yield token
        if kind == tokenTypes["StartTag"]:
            in_foreign = token.get("namespace") not in (None, HTML_NAMESPACE)
            _collector.start(token["name"], attributes, in_foreign, token["selfClosing"])
        elif kind == tokenTypes["EndTag"]:
            _collector.end(token["name"])
        elif kind in (tokenTypes["Characters"], tokenTypes["SpaceCharacters"]):
            _collector.text(token["data"])


_tokenizer.HTMLTokenizer.__iter__ = _recorded_tokens

_ForeignContent = html5lib.html5parser.getPhases(False)["inForeignContent"]
_foreign_end_tag = _ForeignContent.processEndTag


def _end_tag_in_foreign_content(phase, token):
    """</p> and </br> end svg and math content as a breakout start tag does, as browsers now
    parse them (html5lib 1.1 predates the rule)."""
    if token["name"] not in ("p", "br"):
        return _foreign_end_tag(phase, token)
    tree, parser = phase.tree, phase.parser
    while (tree.openElements[-1].namespace != tree.defaultNamespace
           and not parser.isHTMLIntegrationPoint(tree.openElements[-1])
           and not parser.isMathMLTextIntegrationPoint(tree.openElements[-1])):
        tree.openElements.pop()
    return parser.phase.processEndTag(token)  # by the rules of HTML content


_ForeignContent.processEndTag = _end_tag_in_foreign_content


def read(text):
    global _collector
    _collector = Collector()
    html5lib.parse(text, treebuilder="etree")
    return _collector.lines()


def pages(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, _, files in sorted(os.walk(path)):
                for name in sorted(files):
                    yield os.path.join(folder, name)
        else:
            yield path


def dumped(dump, reader, files):
    output = subprocess.run([dump, reader] + files, check=True, capture_output=True).stdout
    result, current = {}, None
    for line in output.decode("utf-8", "replace").split("\n"):
        if line.startswith("== "):
            current = line[3:]
            result[current] = []
        elif line and current is not None:
            result[current].append(line)
    return result


def unescaped(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r", "t": "\t"}.get(m[1], m[1]), text)


def write_mixed(count, files, folder):
    pieces = []
    for path in files:
        with open(path, "rb") as page:
            text = page.read()
        cuts = sorted({0, len(text)} | {random.randrange(len(text) + 1) for _ in range(8)})
        pieces += [text[a:b] for a, b in zip(cuts, cuts[1:])]
    mixed = []
    for index in range(count):
        path = os.path.join(folder, "mixed-%04d.html" % index)
        with open(path, "wb") as page:
            page.write(b"".join(random.choice(pieces) for _ in range(random.randrange(1, 12))))
        mixed.append(path)
    return mixed


def main():
    arguments = sys.argv[1:]
    count, generator = 0, None
    while arguments[0].startswith("--"):
        if arguments[0] == "--mixed":
            count = int(arguments[1])
        elif arguments[0] == "--generated":
            generator = arguments[1]
        arguments = arguments[2:]
    dump, files = arguments[0], list(pages(arguments[1:]))
    random.seed(19)
    with tempfile.TemporaryDirectory() as folder:
        files += write_mixed(count, files, folder)
        if generator:
            site = os.path.join(folder, "site")
            subprocess.run([sys.executable, generator, "--pages", "200", "--seed", "19", "--host",
                            "127.0.0.1:8080", "--out", site], check=True, capture_output=True)
            files += [path for path in pages([os.path.join(site, "root")])
                      if path.endswith(".html") or path.endswith("/index")]
        return compare(dump, files)


def compare(dump, files):
    # Each page as the engine decodes it (charset rules and all), for html5lib to read.
    texts = {path: unescaped(lines[0][len("text: "):])
             for path, lines in dumped(dump, "text", files).items()}
    found = dumped(dump, "onepass", files)
    agree = 0
    for path in files:
        expected = read(texts[path])
        if found.get(path) == expected:
            agree += 1
            continue
        print("DIFFERS from html5lib: %s" % path)
        for line in sorted(set(expected) ^ set(found.get(path, []))):
            print("  %s %s" % ("html5lib" if line in expected else "onepass ", line))
    print("the reader agrees with html5lib on %d of %d pages" % (agree, len(files)))
    return 0 if agree == len(files) else 1


if __name__ == "__main__":
    sys.exit(main())
