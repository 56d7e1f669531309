// The painting path is chosen through Qt's own variable, for this process only, and never over
// the user's choice.

#include "qt/x11/x11_painting.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

TEST(X11Painting, SetForTheConnectionUnlessTheUserChose) {
  struct Case {
    const char* what;
    const char* user_value;  // null: not set
    const char* keep_shm;    // MORVIK_X11_SHM, null: not set
    bool set_while_connecting;
  };
  const Case cases[] = {
      {"nothing chosen", nullptr, nullptr, true},
      {"the user chose no shared memory", "1", nullptr, true},
      {"the user chose, even empty", "", nullptr, true},
      {"shared memory kept on request", nullptr, "1", false},
  };
  for (const Case& c : cases) {
    qunsetenv(kVariable);
    qunsetenv("MORVIK_X11_SHM");
    if (c.user_value) qputenv(kVariable, QByteArray(c.user_value));
    if (c.keep_shm) qputenv("MORVIK_X11_SHM", QByteArray(c.keep_shm));
    {
      qt::X11PaintingChoice choice;
      EXPECT_EQ(qEnvironmentVariableIsSet(kVariable), c.set_while_connecting) << c.what;
      if (!c.user_value && c.set_while_connecting) {
        EXPECT_EQ(qgetenv(kVariable), "1") << c.what;
      }
      choice.Connected();
    }
    // Afterwards the environment is as the user left it.
    EXPECT_EQ(qEnvironmentVariableIsSet(kVariable), c.user_value != nullptr) << c.what;
    if (c.user_value) {
      EXPECT_EQ(qgetenv(kVariable), c.user_value) << c.what;
    }
  }
  qunsetenv(kVariable);
  qunsetenv("MORVIK_X11_SHM");
}

}  // namespace
