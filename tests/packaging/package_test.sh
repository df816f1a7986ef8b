#!/usr/bin/env bash
# cpack -G DEB makes a package whose Depends line names the Qt 6 libraries; unpacked into a
# scratch root with dpkg -x, its program prints the version line, and with none of Qt's
# plugins and no display it still crawls a site, while the window says it cannot open.
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
depends="$(dpkg-deb -f "${debs[0]}" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libcurl4; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg -x "${debs[0]}" "$work/root"
version="$("$work/root/usr/bin/tarnwick" --version)"
[ "$version" = "Tarnwick web crawler by Vostrel - 1.3 build:11" ] || fail "--version said: $version"
[ -s "$work/root/usr/share/man/man1/tarnwick.1" ] || fail "the package has no manual page"
# A server's user: no display, and no platform plugin Qt could load.
serverless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_PLUGIN_PATH="$work/none"
            QT_QPA_PLATFORM_PLUGIN_PATH="$work/none" HOME="$work/home" XDG_CONFIG_HOME="$work/home")
status=0
"${serverless[@]}" "$work/root/usr/bin/tarnwick" >"$work/window.out" 2>&1 || status=$?
[ "$status" -eq 2 ] || { cat "$work/window.out"; fail "the window without a display ended with $status"; }

"$build/tools/testsite/tarnwick-testsite" --root "$source_dir/demo/site" >"$work/port" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  kill -0 "$server" 2>/dev/null || fail "the test site did not start"
  sleep 0.1
done
port="$(head -n 1 "$work/port")"
[ -n "$port" ] || fail "the test site gave no port"
"${serverless[@]}" "$work/root/usr/bin/tarnwick" --crawl "127.0.0.1:$port" --quiet \
  --report "$work/report-" >"$work/crawl.out" 2>&1 || { cat "$work/crawl.out"; fail "the crawl failed"; }
grep -q "pages crawled" "$work/report-127.txt" || fail "the crawl wrote no report"

echo "$(basename "${debs[0]}"): Depends: $depends"
