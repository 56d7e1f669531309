// The about window as it shows with the shipped author settings, pinned as a golden frame: the
// portrait, the column of details with their captions and values, and the two links.

#include <gtest/gtest.h>

#include "program/program_fixture.h"
#include "qt/view/form_view.h"
#include "support/golden.h"
#include "windows/about_form.h"

namespace morvik {
namespace {

using AboutGoldenTest = test::ProgramFixture;

TEST_F(AboutGoldenTest, TheShippedDetailsLookAsDesigned) {
  Start();
  TAboutForm& about = program->AboutForm();
  ASSERT_EQ(about.la_name_2.Caption(), "The Morvik team");
  qt::FormView view(about);
  view.Sync();
  test::ExpectMatchesGolden(qt::GrabForm(view), "tests/about/golden/shipped.png");
}

}  // namespace
}  // namespace morvik
