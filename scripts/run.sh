#!/usr/bin/env bash
# make run: with a display, the window. Without one, the bundled demo site served on a free
# loopback port and crawled headless, its report, sitemap, links CSV, JSON and HTML report
# written to out/.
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

# The server prints its port as its first line, then serves until it is stopped.
port_file="$(mktemp)"
"$testsite" --root demo/site >"$port_file" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$port_file"' EXIT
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

mkdir -p out
echo "No display: crawling the demo site at $domain without a window."
status=0
"$tarnwick" --crawl "$domain" --report out/demo- --sitemap --level max \
  --links-csv out/demo-links.csv --audit-keywords --search lighthouse \
  --check-resources --check-fragments --json out/demo.json --html out/demo.html || status=$?
if [ "$status" -eq 0 ]; then
  echo "The demo's files are in $(pwd)/out: demo-${domain:0:3}.txt (report), demo-${domain:0:3}.xml (sitemap),"
  echo "demo-links.csv (each link that needs a look with every page it was found on), demo.json"
  echo "(the whole crawl for scripts) and demo.html (the crawl with charts, for a browser)."
fi
exit "$status"
