#!/usr/bin/env bash
# The package as a user makes it: a release build of the source and cpack -G DEB. Lintian finds
# no error, no warning and no missing hardening in it; its Depends line names the Qt 6 libraries,
# libcurl and the window's font; its changelog's last entry is of its version. Unpacked into a
# scratch root with dpkg -x, its program prints the version line and opens its window (through
# the window's program under /usr/libexec) on a virtual X display, and with none of Qt's plugins
# and no display it still crawls a site, loading no GUI library, while the window says it cannot
# open.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

release="$work/release"
{ cmake -S "$source_dir" -B "$release" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DTARNWICK_TESTS=OFF && cmake --build "$release" -j 4; } >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "the release build"; }
(cd "$release" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/deb/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
deb="${debs[0]}"

lintian --pedantic --display-info --fail-on none "$deb" >"$work/lintian.txt" \
  2>"$work/lintian.err" || { cat "$work/lintian.err"; fail "lintian did not run"; }
if grep -E '^[EW]: |: hardening-' "$work/lintian.txt"; then
  fail "lintian (above)"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libcurl4 fonts-dejavu-extra; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
zcat "$root/usr/share/doc/tarnwick/changelog.gz" >"$work/changelog"
changelog_version="$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's last entry is of $changelog_version, not of the package's version"
version="$("$root/usr/bin/tarnwick" --version)"
[ "$version" = "Tarnwick web crawler by Vostrel - 1.3 build:11" ] || fail "--version said: $version"

# A desktop's user: an X display, Qt's plugins of the system.
env -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$root/usr/bin/tarnwick" --screenshot "$work/window.png" \
  >"$work/screenshot.out" 2>&1 || { cat "$work/screenshot.out"; fail "the window did not open"; }
[ -s "$work/window.png" ] || fail "the window drew no picture"

# A server's user: no display, and no platform plugin Qt could load.
serverless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_PLUGIN_PATH="$work/none"
            QT_QPA_PLATFORM_PLUGIN_PATH="$work/none" HOME="$work/home" XDG_CONFIG_HOME="$work/home")
status=0
"${serverless[@]}" "$root/usr/bin/tarnwick" >"$work/window.out" 2>&1 || status=$?
[ "$status" -eq 2 ] || { cat "$work/window.out"; fail "the window without a display ended with $status"; }

"$release/tools/testsite/tarnwick-testsite" --root "$source_dir/demo/site" >"$work/port" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  kill -0 "$server" 2>/dev/null || fail "the test site did not start"
  sleep 0.1
done
port="$(head -n 1 "$work/port")"
[ -n "$port" ] || fail "the test site gave no port"
"${serverless[@]}" "$root/usr/bin/tarnwick" --crawl "127.0.0.1:$port" --quiet \
  --report "$work/report-" >"$work/crawl.out" 2>&1 || { cat "$work/crawl.out"; fail "the crawl failed"; }
grep -q "pages crawled" "$work/report-127.txt" || fail "the crawl wrote no report"
gui="$(LD_TRACE_LOADED_OBJECTS=1 "$root/usr/bin/tarnwick" | grep -E 'libQt6(Gui|Widgets)|libX11')" &&
  fail "the program without the window links the window's libraries: $gui"

echo "$(basename "$deb"): Depends: $depends"
sed 's/^/lintian: /' "$work/lintian.txt"
