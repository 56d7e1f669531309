#include "windows/author_info.h"

#include <QSettings>

namespace morvik {

AuthorInfo LoadAuthorInfo(const std::string& path) {
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  file.beginGroup("Author");
  // The INI format splits an unquoted value at its commas; the texts here are one line each.
  auto text = [&](const char* key) {
    const QVariant value = file.value(key);
    return (value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ")
                                                     : value.toString())
        .toStdString();
  };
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
