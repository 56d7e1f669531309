#!/usr/bin/env bash
# The include check over small planted trees: a tree of allowed includes passes, and the same tree
# with any one refused include added fails, naming that file and line.
# Usage: check_includes_test.sh CHECK_INCLUDES_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Includes the check must let through: the roots' form, Qt Core and Gui anywhere (QAction is Qt
# Gui's in Qt 6, though QtWidgets/ forwards it), Qt Widgets in the front end and its tests, and
# text that only looks like an include.
plant_allowed() {
  local tree=$1
  mkdir -p "$tree"/src/unit "$tree"/src/qt/view "$tree"/tests/qt "$tree"/tests/support \
    "$tree"/bench "$tree"/tools/skin_art
  printf '#include "unit/game.h"\n#include <QImage>\n#include <QAction>\n#include <qaction.h>\n' \
    >"$tree"/src/unit/game.cpp
  printf '#include <QGuiApplication>\n// #include "../x.h"\nconst char* k = "#include <QWidget>";\n' \
    >>"$tree"/src/unit/game.cpp
  printf '#include <QWidget>\n#include <QtWidgets/QMenu>\n#include "qt/view/form_view.h"\n' \
    >"$tree"/src/qt/view/form_view.cpp
  printf '#include <QApplication>\n' >"$tree"/src/main.cpp
  printf '#include <QPushButton>\n' >"$tree"/tests/qt/key_map_test.cpp
  printf '#include <QApplication>\n' >"$tree"/tests/support/gui_main.cpp
  printf '#include <QWidget>\n' >"$tree"/bench/bare_window.cpp
  printf '#include <QPainter>\n#included_words_are_not_directives\n' >"$tree"/tools/skin_art/art.cpp
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

plant_allowed "$work/allowed"
if ! out=$("$check" "$work/allowed" 2>&1); then fail "allowed includes refused: $out"; fi

# One refused include per row: the file it is planted in, the line it lands on, and its text.
cases=(
  'src/unit/a.cpp|1|#include "../shell/tform1.h"'
  'src/unit/b.cpp|1|#include "unit/../shell/tform1.h"'
  'src/qt/c.cpp|1|#include "../unit/game.h"'
  'tests/unit/d.cpp|2|#include <gtest/gtest.h>\n#  include <../x.h>'
  'fuzz/e.cpp|1|#include /* the store */ "shell/../shell/settings_store.h"'
  'tools/skin_art/f.h|1|#include \\\n  "../../src/unit/game.h"'
  'bench/g.cpp|1|#include "/work/src/unit/game.h"'
  'tests/gamepad/g.cpp|1|#include "src/gamepad/pads.h"'
  'src/unit/h.cpp|1|#include MORVIK_HEADER'
  'src/skin/i.cpp|1|#include <QWidget>'
  'src/shell/j.h|1|#include <QtWidgets/QMenu>'
  'src/startup/k.cpp|1|#include <QtWidgets>'
  'bench/l.cpp|1|#include <qapplication.h>'
  'tests/gamepad/m.cpp|1|#include "QApplication"'
  'fuzz/n.cpp|1|#include <QtOpenGLWidgets/QOpenGLWidget>'
  'src/unit/o.cpp|1|# include_next <QMenu>'
  'src/unit/p.cpp|1|#if __has_include(<QMessageBox>)'
  'tests/unit/q.cpp|1|#if __has_include("../y.h")'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file line text <<<"$row"
  tree="$work/planted_${file//\//_}"
  plant_allowed "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%b\n' "$text" >"$tree/$file"
  if out=$("$check" "$tree" 2>&1); then
    fail "$file ($text) let through"
  elif ! grep -q "^$file:$line: " <<<"$out"; then
    fail "$file ($text) not named at line $line: $out"
  elif [ "$(grep -c '^[^ ]*:[0-9]*: ' <<<"$out")" -ne 1 ]; then
    fail "$file ($text) refused more than itself: $out"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every planted include refused, every allowed one let through"
