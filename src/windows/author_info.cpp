/*
 * Reads the [Author] section into a plain struct of strings and turns an e-mail address into one a
 * link can open.
 */
#include "windows/author_info.h"

#include <algorithm>
#include <string_view>

#include "system/ini_reader.h"

namespace morvik {

std::string MailAddress(const std::string& email) {
  constexpr std::string_view kScheme = "mailto:";
  // The length test comes first because std::equal reads seven characters of email, whatever its
  // length.
  const bool has_scheme =
      email.size() >= kScheme.size() &&
      std::equal(kScheme.begin(), kScheme.end(), email.begin(), [](char a, char b) {
        // Folding b alone is enough, as kScheme is already lower case: "MailTo:x" comes back
        // unchanged, while "x" becomes "mailto:x".
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
      });
  return has_scheme ? email : std::string(kScheme) + email;
}

AuthorInfo LoadAuthorInfo(const std::string& path) {
  // The same reader and rules as the skin's Config.ini: one line is one value, whatever it holds.
  const sys::IniFile file = sys::IniFile::Open(path);
  auto text = [&](const char* key) { return file.ReadString("Author", key, ""); };
  AuthorInfo info;
  info.name = text("Name");
  info.birthplace = text("Birthplace");
  info.birth_date = text("BirthDate");
  info.occupation = text("Occupation");
  info.hobby = text("Hobby");
  info.release_line = text("ReleaseLine");
  info.website = text("Website");
  info.website_text = text("WebsiteText");
  info.email = text("Email");
  info.email_text = text("EmailText");
  info.donation = text("Donation");
  return info;
}

}  // namespace morvik
