#pragma once
// The details the start and about windows show of the program's makers, the release line and the
// three addresses (web page, e-mail, donation page). They are settings, read from "Author.ini"
// (found like every data file), section [Author], by the same rules as Config.ini; a missing file
// or key leaves the text empty.

#include <string>

namespace morvik {

struct AuthorInfo {
  std::string name;
  std::string birthplace;
  std::string birth_date;
  std::string occupation;
  std::string hobby;
  std::string release_line;
  std::string website;       // the address opened by the web link
  std::string website_text;  // what the web link shows
  std::string email;         // the address; the link opens MailAddress of it
  std::string email_text;
  std::string donation;  // the donation page's address
};

// The address the e-mail link opens: "mailto:" and the address, which keeps the scheme once
// where the value already begins with it (in any case).
std::string MailAddress(const std::string& email);

// Reads the file at `path`, "Author.ini" as the data lookup finds it.
AuthorInfo LoadAuthorInfo(const std::string& path);

}  // namespace morvik
