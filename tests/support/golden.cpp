/*
 * Compares a rendered image with a stored PNG baseline, pixel by pixel and without tolerance. Both
 * images are converted to RGB32 and checked for equal size before the pixels are counted. A
 * mismatch saves the actual image beside the test program for inspection, while rebaselining mode
 * overwrites the baseline and compares nothing.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "support/test_env.h"

namespace morvik::test {

namespace {

// Pixels of two same-sized pictures that differ, compared as opaque RGB.
int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      // The mask drops the top byte, which carries no colour in RGB32: 0xFF102030 and 0x00102030
      // count as equal.
      if ((la[x] & 0xFFFFFFu) != (lb[x] & 0xFFFFFFu)) ++count;
    }
  }
  return count;
}

bool Rebaselining() {
  // getenv gives null for an unset variable, hence the test before the string is built; values
  // other than exactly "1" leave the comparison on.
  const char* flag = std::getenv("MORVIK_REBASELINE");
  return flag && std::string(flag) == "1";
}

}  // namespace

void ExpectMatchesGolden(const QImage& actual, const std::string& golden_path) {
  ASSERT_FALSE(actual.isNull()) << "nothing was rendered for " << golden_path;
  const QString golden = QString::fromStdString(SourceDir() + "/" + golden_path);
  const QImage actual_rgb = actual.convertToFormat(QImage::Format_RGB32);
  if (Rebaselining()) {
    QDir().mkpath(QFileInfo(golden).absolutePath());
    ASSERT_TRUE(actual_rgb.save(golden, "PNG")) << "cannot write " << golden.toStdString();
    return;
  }
  const QString out_dir = QCoreApplication::applicationDirPath() + "/golden_actual";
  const QString out = out_dir + "/" + QFileInfo(golden).fileName();
  // A baseline that is absent or unreadable loads as a null image and stays null through the
  // conversion, which the first check below relies on.
  const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
  auto write_actual = [&] {
    QDir().mkpath(out_dir);
    actual_rgb.save(out, "PNG");
  };
  if (expected.isNull()) {
    write_actual();
    ADD_FAILURE() << "no baseline " << golden.toStdString() << "; the actual frame is in "
                  << out.toStdString() << " (MORVIK_REBASELINE=1 writes the baseline)";
    return;
  }
  // This has to come before DifferingPixels, which walks both images by the first one's width and
  // height.
  if (expected.size() != actual_rgb.size()) {
    write_actual();
    ADD_FAILURE() << golden_path << ": size " << actual_rgb.width() << "x" << actual_rgb.height()
                  << ", baseline " << expected.width() << "x" << expected.height()
                  << "; actual frame in " << out.toStdString();
    return;
  }
  const int differing = DifferingPixels(actual_rgb, expected);
  if (differing != 0) {
    write_actual();
    ADD_FAILURE() << golden_path << ": " << differing << " pixels differ; actual frame in "
                  << out.toStdString();
  }
}

}  // namespace morvik::test
