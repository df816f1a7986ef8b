#!/usr/bin/env bash
# make run: with a display, the window. Without one, the bundled demo site served on a free
# loopback port and crawled headless twice, as a nightly CI job would: a first crawl kept as the
# baseline, a page of the site broken, and a second crawl compared with the first, its report,
# sitemap, links CSV, JSON, HTML report (with "Since the last crawl" at its top), JUnit report
# and Markdown summary written to out/, the site's own sitemap checked against both crawls.
# make demo (scripts/run.sh demo): the demo site served for the window, until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD:-build/release}"
tarnwick="$build/src/app/tarnwick"
testsite="$build/tools/testsite/tarnwick-testsite"
mode="${1:-run}"

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

if [ "$mode" = run ] && has_display; then
  exec "$tarnwick"
fi

# The server prints its port as its first line, then serves until it is stopped. A crawl without
# a window serves a copy of the site, so that a page of it can be broken between two crawls.
port_file="$(mktemp)"
root=demo/site
if [ "$mode" = run ]; then
  root="$(mktemp -d)"
  cp -R demo/site/. "$root"
fi
"$testsite" --root "$root" >"$port_file" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$port_file"; [ "$root" = demo/site ] || rm -rf "$root"' EXIT
port=""
for _ in $(seq 100); do
  port="$(head -n 1 "$port_file")"
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the demo site's server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "the demo site's server gave no port" >&2; exit 1; }
domain="127.0.0.1:$port"

if [ "$mode" = demo ]; then
  echo "The demo site is served at http://$domain/"
  echo "Type this into the window's Domain box and press Enter:  $domain"
  echo "Ctrl-C stops the server."
  wait "$server"
  exit 0
fi

# A sitemap names absolute URLs: the copy's is written for the address it is served at, and
# its robots.txt names it.
sed "s|@ORIGIN@|http://$domain|g" demo/sitemap.xml.in >"$root/sitemap.xml"
printf 'Sitemap: http://%s/sitemap.xml\n' "$domain" >>"$root/robots.txt"

mkdir -p out
echo "No display: crawling the demo site at $domain without a window, twice."
status=0
# The first crawl is the baseline, as the JSON a CI job keeps from its last run.
"$tarnwick" --crawl "$domain" --quiet --check-resources --check-fragments --check-sitemaps \
  --check-cache out/demo-checks.db --json out/demo-last.json || status=$?
[ "$status" -eq 0 ] || exit "$status"
broken=walks/seal-colony.html
rm "$root/$broken"
echo "Broke /$broken of the demo site; crawling it again, compared with the first crawl:"
"$tarnwick" --crawl "$domain" --report out/demo- --sitemap --level max \
  --links-csv out/demo-links.csv --audit-keywords --search lighthouse \
  --check-resources --check-fragments --check-sitemaps --check-cache out/demo-checks.db --baseline out/demo-last.json \
  --json out/demo.json --html out/demo.html --junit out/demo-junit.xml \
  --markdown out/demo-summary.md || status=$?
if [ "$status" -eq 0 ]; then
  echo "The demo's files are in $(pwd)/out: demo-${domain:0:3}.txt (report), demo-${domain:0:3}.xml (sitemap),"
  echo "demo-links.csv (each link that needs a look with every page it was found on), demo.json"
  echo "(the whole crawl for scripts, with its \"changes\" since demo-last.json), demo.html (the crawl"
  echo "with charts for a browser, \"Since the last crawl\" at its top), demo-junit.xml and"
  echo "demo-summary.md (the problems for a CI system), and demo-checks.db (the check cache)."
fi
exit "$status"
