#include "windows/author_info.h"

#include "system/ini_reader.h"

namespace morvik {

AuthorInfo LoadAuthorInfo(const std::string& path) {
  // The same reader and rules as the skin's Config.ini: one line is one value, whatever it holds.
  const platform::IniFile file = platform::IniFile::Open(path);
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
