#!/usr/bin/env bash
# Installs the Debian packages Zintara builds and tests with. Safe to run again:
# it refreshes the package lists once and installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libfmt-dev libspdlog-dev libcli11-dev
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libssl-dev zlib1g-dev
  libwebkit2gtk-4.1-dev
  libbackward-cpp-dev libdw-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-nanum fonts-lato
  xvfb xauth
  desktop-file-utils appstream man-db python3 file dpkg-dev
  pngquant x11-utils python3-gi gir1.2-gtk-3.0
  clang libclang-rt-14-dev
  libc++-14-dev libc++abi-14-dev
  openjdk-17-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
