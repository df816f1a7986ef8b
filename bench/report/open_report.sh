#!/usr/bin/env bash
# How fast the HTML report of a made-up crawl of N pages (20,000 by default) opens in headless
# Chromium: the time from the page asked for to its last table drawn, its script's share, and the
# wall time of a screenshot of it against one of an empty page. Run from a build with -DTARNWICK_BENCH=ON:
#
#   bash bench/report/open_report.sh BUILD_DIR [N]
set -euo pipefail
build="${1:?the build folder}"
pages="${2:-20000}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$build/bench/tarnwick_big_report" "$pages" "$out/report"
ls -l "$out/report.html" "$out/report.json" | awk '{print $5, $9}'
echo '<!DOCTYPE html><title>empty</title>' >"$out/empty.html"

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
open_page() {
    rm -rf "$out/profile"
    chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --host-resolver-rules='MAP * ~NOTFOUND' \
        "${sandbox[@]}" --user-data-dir="$out/profile" --dump-dom "file://$1" 2>/dev/null
}
# The page's own times come from its DOM; the wall times from a screenshot, which waits for the
# page to be loaded and painted.
shot() {
    rm -rf "$out/profile"
    local start
    start=$(date +%s%N)
    chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --host-resolver-rules='MAP * ~NOTFOUND' \
        "${sandbox[@]}" --user-data-dir="$out/profile" --window-size=1280,900 \
        --screenshot="$out/shot.png" "file://$1" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000000 ))
}
for run in 1 2 3; do
    times=$(open_page "$out/report.html" | grep -o 'data-[a-z]*-ms="[0-9]*"' | tr '\n' ' ')
    echo "run $run: $times(the script's share; drawn, since the page was asked for);" \
         "Chromium's screenshot of the report $(shot "$out/report.html") ms, of an empty page" \
         "$(shot "$out/empty.html") ms"
done
