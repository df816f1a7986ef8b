#!/usr/bin/env bash
# cmake --install into a scratch prefix lays out the program, the window's program, its desktop
# entry, icons, manual page, AppStream metadata, copyright and changelog; the program opens the
# window from there, the validators accept the files, and the manual page names every option of
# --help and every exit status.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.tarnwick.Tarnwick
for file in bin/tarnwick libexec/tarnwick/tarnwick-window share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/{32x32,48x48,256x256}/apps/$id.png \
            share/icons/hicolor/scalable/apps/$id.svg share/man/man1/tarnwick.1.gz \
            share/doc/tarnwick/copyright share/doc/tarnwick/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done

# Each icon is as large as the folder it lies in says.
for size in 32 48 256; do
  read -r width height < <(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' \
    "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "appstreamcli"; }
grep -qx 'Exec=tarnwick' "$prefix/share/applications/$id.desktop" || fail "Exec is not tarnwick"
grep -qx 'Categories=Network;WebDevelopment;' "$prefix/share/applications/$id.desktop" ||
  fail "Categories"

# The installed program finds the window's beside it in the install's layout.
QT_QPA_PLATFORM=offscreen HOME="$prefix" XDG_CONFIG_HOME="$prefix" \
  "$prefix/bin/tarnwick" --screenshot "$prefix/window.png" >"$prefix/window.out" 2>&1 ||
  { cat "$prefix/window.out"; fail "the installed program opened no window"; }
[ -s "$prefix/window.png" ] || fail "the installed window drew no picture"

help="$("$prefix/bin/tarnwick" --help)"
# In plain ASCII, so that a dash is not rendered as a Unicode hyphen, and without overstrikes.
manual="$(MANWIDTH=200 man -E ascii -l "$prefix/share/man/man1/tarnwick.1.gz" 2>&1 |
  sed 's/.\x08//g')" || fail "man -l: $manual"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS' EXAMPLES; do
  grep -q "^$section" <<<"$manual" || fail "the manual page has no $section"
done
for option in $(grep -oE '(^| )--?[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qE -- "(^|[ ,])$option([ ,=]|$)" <<<"$manual" || fail "the manual page lacks $option"
done
exit_section="$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$manual")"
for status in $(sed -n '/^exit status:/,$p' <<<"$help" | grep -oE '^ *(exit status:)? +[0-9]+ ' |
                grep -oE '[0-9]+'); do
  grep -qE "^ +$status( |$)" <<<"$exit_section" || fail "the manual page lacks exit status $status"
done
echo "installed and validated under $prefix"
