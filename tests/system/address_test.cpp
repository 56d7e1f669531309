// What the desktop is handed for an address from the settings: web pages as they are, mail
// addresses with their subject and body only.

#include <gtest/gtest.h>

#include "system/desktop.h"

namespace sys {
namespace {

TEST(AddressToOpen, MailAddressesKeepOnlyTheirSubjectAndBody) {
  const struct {
    const char* address;
    const char* opened;
  } cases[] = {
      {"mailto:x@y", "mailto:x@y"},
      {"mailto:x@y?attach=/etc/passwd", "mailto:x@y"},
      {"mailto:x@y?subject=Hi&attach=/etc/passwd&body=Text", "mailto:x@y?subject=Hi&body=Text"},
      {"mailto:x@y?cc=z@w&bcc=v@w&body=a%26b", "mailto:x@y?body=a%26b"},
      {"MAILTO:x@y?Subject=Hi&ATTACHMENT=~/.ssh/id_rsa", "MAILTO:x@y?Subject=Hi"},
      {"mailto:x@y?%61ttach=/etc/passwd&%73ubject=Hi", "mailto:x@y?%73ubject=Hi"},
      {"mailto:x@y#?attach=/etc/passwd", "mailto:x@y"},
      {"mailto:x@y?subject=Hi#attach=/etc/passwd", "mailto:x@y?subject=Hi"},
      {"mailto:x@y?", "mailto:x@y"},
      {"https://example.org/?attach=1&cc=2", "https://example.org/?attach=1&cc=2"},
      {"HTTP://example.org/", "HTTP://example.org/"},
      {"ftp://example.org/", ""},
      {"file:///etc/passwd", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressToOpen(c.address), c.opened) << c.address;
}

}  // namespace
}  // namespace sys
