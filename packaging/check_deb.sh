#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds: the program in
# /usr/games with its manual page in section 6, its data in /usr/share/morvik, the desktop entry,
# the libretro core and its description where Debian's front ends look for them,
# every icon size and the metainfo, the copyright and the changelog, dependencies read from the
# program's libraries (Qt) plus the font and SDL (loaded at run time, so named by hand), and one
# version: the package's is the metainfo's and the changelog's newest release. Where lintian is
# installed, it must find no error and no warning.
# Usage: check_deb.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/morvik_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no morvik_<version>_amd64.deb written: $(ls "$work")"

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for want in /usr/games/morvik /usr/share/man/man6/morvik.6.gz /usr/share/morvik/Config.ini /usr/share/morvik/Author.ini \
  /usr/share/morvik/Readme.txt /usr/share/morvik/Whatsnew.txt /usr/share/morvik/Sound/Start.wav \
  /usr/share/morvik/Graphics/Skin/im_background.png /usr/share/morvik/Graphics/Manual/1.bmp \
  /usr/share/applications/org.halvorne.Morvik.desktop \
  /usr/share/metainfo/org.halvorne.Morvik.metainfo.xml /usr/share/doc/morvik/LICENSE \
  /usr/share/doc/morvik/copyright /usr/share/doc/morvik/changelog.gz \
  /usr/lib/x86_64-linux-gnu/libretro/morvik_libretro.so /usr/share/libretro/info/morvik_libretro.info; do
  grep -qx "$want" <<<"$files" || fail "the package lacks $want"
done
for size in 16 22 24 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/org.halvorne.Morvik.png" <<<"$files" ||
    fail "the package lacks the ${size} px icon"
done
[ "$(grep -c '^/usr/games/.' <<<"$files")" -eq 1 ] || fail "more than the program in /usr/games"
! grep -q '^/usr/bin/.' <<<"$files" || fail "a program in /usr/bin: $(grep '^/usr/bin/.' <<<"$files")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libstdc++6 fonts-liberation2; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/root"
release=$(grep -o -m1 '<release version="[^"]*"' \
  "$work/root/usr/share/metainfo/org.halvorne.Morvik.metainfo.xml" | cut -d'"' -f2)
[ "$version" = "$release" ] ||
  fail "the package is version $version, the metainfo's newest release $release"
entry=$(zcat "$work/root/usr/share/doc/morvik/changelog.gz" | head -1)
[ "$entry" = "morvik ($version) unstable; urgency=medium" ] ||
  fail "the changelog's newest entry is '$entry', the package version $version"
grep -q '\bxdg-utils\b' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "xdg-utils not recommended"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
fi
[ "$(basename "$deb")" = "morvik_${version}_amd64.deb" ] || fail "named $(basename "$deb")"
echo "PASS: $(basename "$deb"), version $version, $(wc -l <<<"$files") entries"
