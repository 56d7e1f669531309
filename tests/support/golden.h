#pragma once
// Golden frames: a rendered picture compared pixel for pixel with a committed baseline PNG.
// On a mismatch the actual picture is written beside the test binary (the path is in the
// failure message, with the count of differing pixels). MORVIK_REBASELINE=1 writes the
// baseline instead of comparing; review the new PNG before committing it.

#include <QImage>
#include <string>

namespace morvik::test {

// `golden_path` is relative to the source folder, e.g. "tests/qt/golden/small_form.png".
void ExpectMatchesGolden(const QImage& actual, const std::string& golden_path);

}  // namespace morvik::test
