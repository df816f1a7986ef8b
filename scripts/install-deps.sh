#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the demo and the
# benchmark need. Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkgconf
  qt6-base-dev
  libcurl4-openssl-dev libxml2-dev zlib1g-dev libbrotli-dev libssl-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra
  time wget wget2 nginx-light python3
  python3-html5lib
)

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
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
