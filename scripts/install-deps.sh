#!/usr/bin/env bash
# Installs the Debian packages of one set:
#   run      to build and run the program
#   package  run's, and what cpack -G DEB needs to make the .deb
#   test     package's, and the test suite's tools: GoogleTest, Xvfb, fonts, Chromium, validators,
#            clang-format
#   bench    test's (the window is timed on Xvfb), and the benchmark's crawlers, web server and
#            mimalloc (an allocator to compare with glibc's)
#   fuzz     run's, and the fuzzers' compiler and libxml2 (their second HTML reader)
# usage: install-deps.sh [run|package|test|bench|fuzz] [--list]
# --list prints the set's packages, one a line, and installs nothing. Quiet and quick when
# everything is already there. No system service is started: nginx is run by the benchmark
# with its own configuration only.
set -euo pipefail

run=(
  cmake ninja-build g++ make pkgconf
  qt6-base-dev
  libcurl4-openssl-dev zlib1g-dev libbrotli-dev libssl-dev
  libcpp-httplib-dev libsqlite3-dev
)
# dpkg-shlibdeps computes the Depends line, and calls file on each file of the package.
package=(
  dpkg-dev file
)
test=(
  libgtest-dev libgmock-dev googletest
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra
  libxml2-dev python3 python3-html5lib python3-tinycss2 python3-junitparser chromium libxml2-utils
  desktop-file-utils appstream man-db lintian clang-format
)
bench=(
  libbenchmark-dev time wget wget2 nginx-light libmimalloc-dev
)
fuzz=(
  clang libclang-rt-14-dev libxml2-dev
)

set_name="run"
list_only=0
for argument in "$@"; do
  case "$argument" in
    run | package | test | bench | fuzz) set_name="$argument" ;;
    --list) list_only=1 ;;
    *)
      echo "usage: $0 [run|package|test|bench|fuzz] [--list]" >&2
      exit 2
      ;;
  esac
done

packages=("${run[@]}")
case "$set_name" in
  package) packages+=("${package[@]}") ;;
  test) packages+=("${package[@]}" "${test[@]}") ;;
  bench) packages+=("${package[@]}" "${test[@]}" "${bench[@]}") ;;
  fuzz) packages+=("${fuzz[@]}") ;;
esac

if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# policy-rc.d answering 101 keeps a package's service (nginx's) from being started on install.
policy=/usr/sbin/policy-rc.d
placed_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  placed_policy=1
fi
trap 'if [ "$placed_policy" -eq 1 ]; then $sudo rm -f "$policy"; fi' EXIT
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
