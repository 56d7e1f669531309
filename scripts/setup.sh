#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, and configures the
# build tree. Run again, it skips whatever is already in place.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libsdl2-dev
  libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick sox
  fonts-liberation2 fonts-dejavu-core openbox clang-format clang libjpeg62-turbo-dev
  libclang-rt-14-dev libuemf-dev libpng-dev desktop-file-utils appstream dpkg-dev file libxcb-xkb-dev
  libudev-dev libevdev-dev weston xwayland qt6-wayland lintian mutter dbus-daemon retroarch-dev
  retroarch dbus valgrind sway swaybg libxdamage-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

build_dir=${MORVIK_BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${MORVIK_CMAKE_ARGS:-}
fi
cmake --build "$build_dir" --parallel
