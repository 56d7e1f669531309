// Golden frames of the key settings window as it shows on the screen, real lists and button
// included: the first run, and a clash with its red labels and Accept disabled.

#include <gtest/gtest.h>

#include <QDir>

#include "qt/view/form_view.h"
#include "startup/program.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace morvik {
namespace {

class KeysFormGolden : public ::testing::Test {
 protected:
  KeysFormGolden() {
    const std::string data = test::SourceDir() + "/data/";
    env.host.data = sys::DataFolders::Single(data);
    QDir::setCurrent(QString::fromStdString(data));
    program = std::make_unique<Program>(env.host);
  }

  test::TestEnv env;
  std::unique_ptr<Program> program;
};

TEST_F(KeysFormGolden, TheFirstRun) {
  qt::FormView view(program->KeysForm());
  test::ExpectMatchesGolden(qt::GrabForm(view), "tests/keys_form/golden/first_run.png");
}

TEST_F(KeysFormGolden, AClashOfLeftAndRight) {
  TKeysForm& keys = program->KeysForm();
  keys.cb_5.UserSelect(keys.cb_4.ItemIndex());
  qt::FormView view(keys);
  test::ExpectMatchesGolden(qt::GrabForm(view), "tests/keys_form/golden/clash.png");
}

}  // namespace
}  // namespace morvik
