#!/usr/bin/env bash
# Refuses the includes that the include roots cannot stop, over every C and C++ file of src/,
# tests/, bench/, fuzz/ and tools/:
#  - a path with ".." in it, an absolute path, or one from the top of the tree ("src/..."): the
#    compiler would find such a header beside the including file, anywhere on disk or through a
#    target that has the tree's top on its include path, past the roots that keep the layers;
#  - an include through a macro, whose header this check cannot read;
#  - a header of Qt Widgets (or of any Qt*Widgets module) outside the Qt front end, which alone
#    may use them. The list of headers is read from the installed Qt's folders, less the headers
#    that another Qt module holds as well (QtWidgets/qaction.h only forwards to QtGui's).
# The front end is src/qt/ and src/main.cpp; beside it, the code that tests or measures it:
# tests/qt/, the main of the window tests (tests/support/gui_main.cpp), the bare Qt window the
# program is measured against (bench/bare_window.cpp) and the tick's cost through the view
# (bench/tick_cost.cpp).
# Usage: check_includes.sh [TREE]  (TREE defaults to this checkout; MORVIK_QT_INCLUDE_DIR names
# Qt's include folder, else pkg-config finds it). Prints each refused include as file:line.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

qt_dir=${MORVIK_QT_INCLUDE_DIR:-}
if [ -z "$qt_dir" ]; then
  pkg-config --exists Qt6Widgets 2>/dev/null || "$scripts/setup.sh" >/dev/null
  qt_dir=$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || true)
fi
if [ -z "$qt_dir" ] || [ ! -d "$qt_dir/QtWidgets" ]; then
  echo "check_includes: no Qt 6 Widgets headers found (run scripts/setup.sh)" >&2
  exit 2
fi

widget_names=$(mktemp)
trap 'rm -f "$widget_names"' EXIT
for module in "$qt_dir"/Qt*Widgets; do
  for header in "$module"/*; do
    name=${header##*/}
    elsewhere=no
    for other in "$qt_dir"/Qt*; do
      [[ $other == *Widgets ]] && continue
      [ -e "$other/$name" ] && elsewhere=yes && break
    done
    [ $elsewhere = no ] && echo "$name"
  done
done >"$widget_names"
if [ "$(grep -c . "$widget_names")" -lt 50 ]; then
  echo "check_includes: too few Qt Widgets headers read from $qt_dir" >&2
  exit 2
fi

folders=()
for f in src tests bench fuzz tools; do [ -d "$f" ] && folders+=("$f"); done
files=()
if [ ${#folders[@]} -gt 0 ]; then
  mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.c' -o -name '*.cc' \
    -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' -o -name '*.hh' -o -name '*.hpp' \
    -o -name '*.hxx' -o -name '*.inc' -o -name '*.inl' -o -name '*.ipp' \) -print0 | sort -z)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check_includes: no C or C++ file under $PWD" >&2
  exit 2
fi

front_end='^(src/qt/|src/main\.cpp$|tests/qt/|tests/support/gui_main\.cpp$|bench/bare_window\.cpp$|bench/tick_cost\.cpp$)'

# shellcheck disable=SC2016
awk -v front_end="$front_end" '
  NR == FNR { widget[$0] = 1; next }
  FNR == 1 { joined = "" }
  function refuse(why) {
    printf "%s:%d: %s\n", FILENAME, first_line, why
    refused++
  }
  function check(name, directive) {
    if (index(name, "..") > 0) {
      refuse("relative " directive " \"" name "\": reach a header as \"folder/file.h\" through the include roots")
    } else if (substr(name, 1, 1) == "/") {
      refuse("absolute " directive " \"" name "\": reach a header as \"folder/file.h\" through the include roots")
    } else if (substr(name, 1, 4) == "src/") {
      refuse(directive " \"" name "\" from the top of the tree: reach a header as \"folder/file.h\" through the include roots")
    } else if (FILENAME !~ front_end) {
      module = name
      sub(/\/.*/, "", module)
      if (module ~ /^Qt[A-Za-z]*Widgets$/ || (name in widget))
        refuse("Qt Widgets header " name " outside the Qt front end (src/qt/)")
    }
  }
  {
    line = joined $0
    if (joined == "") first_line = FNR
    if (line ~ /\\$/) { joined = substr(line, 1, length(line) - 1); next }
    joined = ""

    if (match(line, /^[ \t]*#[ \t]*(include_next|include|import)/)) {
      directive = substr(line, RSTART, RLENGTH)
      sub(/^[ \t]*#[ \t]*/, "", directive)
      rest = substr(line, RSTART + RLENGTH)
      if (rest ~ /^[A-Za-z0-9_]/) next  # a word that only starts like one, such as #included
      for (;;) {
        sub(/^[ \t]+/, "", rest)
        if (substr(rest, 1, 2) != "/*" || !match(rest, /\*\//)) break
        rest = substr(rest, RSTART + 2)
      }
      open = substr(rest, 1, 1)
      closer = open == "<" ? ">" : "\""
      end = index(substr(rest, 2), closer)
      if ((open == "<" || open == "\"") && end > 0) check(substr(rest, 2, end - 1), directive)
      else refuse(directive " through a macro or malformed: name the header itself")
    }
    probe = line
    while (match(probe, /__has_include(_next)?[ \t]*\([ \t]*(<[^>]*>|"[^"]*")/)) {
      found = substr(probe, RSTART, RLENGTH)
      probe = substr(probe, RSTART + RLENGTH)
      sub(/^[^<"]*[<"]/, "", found)
      check(substr(found, 1, length(found) - 1), "__has_include")
    }
  }
  END {
    if (refused) {
      printf "%d include(s) refused\n", refused
      exit 1
    }
  }
' "$widget_names" "${files[@]}"
