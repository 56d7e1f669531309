#!/usr/bin/env bash
# Draws every metafile of FOLDER with the reference renderers that are installed (inkscape,
# libwmf's wmf2gd, LibreOffice headless) into OUT/<renderer>/<relative path>.png, for
# similarity.py to compare with what picture_survey drew. None of them is needed by the build
# or the tests; install them for measuring (Debian: inkscape libwmf-bin libreoffice-draw-nogui).
#
#   tools/picture_survey/references.sh FOLDER OUT
set -uo pipefail
folder=${1:?usage: references.sh FOLDER OUT}
out=${2:?usage: references.sh FOLDER OUT}
jobs=${REFERENCE_JOBS:-4}
mkdir -p "$out"
cd "$folder" || exit 1
mapfile -t files < <(find . -type f \( -iname '*.wmf' -o -iname '*.emf' \) | sed 's|^\./||' | sort)

if command -v inkscape >/dev/null; then
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c '
    mkdir -p "$(dirname "$1/inkscape/$2")"
    timeout 60 inkscape "$2" --export-type=png --export-background=white \
      --export-background-opacity=0 --export-filename="$1/inkscape/$2.png" >/dev/null 2>&1
  ' _ "$out" {}
fi
if command -v wmf2gd >/dev/null; then
  for f in "${files[@]}"; do
    case ${f,,} in *.wmf) ;; *) continue ;; esac
    mkdir -p "$(dirname "$out/wmf2gd/$f")"
    timeout 60 wmf2gd -t png -o "$out/wmf2gd/$f.png" "$f" >/dev/null 2>&1
  done
fi
if command -v soffice >/dev/null; then
  profile=$(mktemp -d)
  for dir in $(printf '%s\n' "${files[@]}" | xargs -n1 dirname | sort -u); do
    mkdir -p "$out/libreoffice/$dir"
    tmp=$(mktemp -d)
    for f in "${files[@]}"; do [ "$(dirname "$f")" = "$dir" ] && cp "$f" "$tmp/"; done
    timeout 900 soffice -env:UserInstallation=file://"$profile" --headless --convert-to png \
      --outdir "$tmp/png" "$tmp"/* >/dev/null 2>&1
    for p in "$tmp"/png/*.png; do
      [ -e "$p" ] || continue
      b=$(basename "$p" .png)
      for f in "${files[@]}"; do
        [ "$(dirname "$f")" = "$dir" ] && [ "$(basename "${f%.*}")" = "$b" ] &&
          mv "$p" "$out/libreoffice/$f.png"
      done
    done
    rm -rf "$tmp"
  done
  rm -rf "$profile"
fi
