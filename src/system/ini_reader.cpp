#include "system/ini_reader.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>

#include "system/file_open.h"
#include "system/integer.h"
#include "system/paths.h"

namespace sys {

namespace {

// The longest value the profile reader hands back; longer values are cut.
constexpr qsizetype kMaxValueChars = 2047;

// Windows-1252 code points of the bytes 0x80-0x9F; the five bytes the code page leaves undefined
// keep their own value, as the system's conversion does. Every other byte is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t{b}));
  }
  return text;
}

// UTF-8 as it is written: a mark at the start of a name or value is a character of it (the
// file's own mark is taken off before), where QString::fromUtf8 would drop it.
QString FromUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<signed char>(c) >= 0; });
}

// Plain ASCII, which nearly every line is, takes the short way; it reads the same in both
// encodings and folds letter by letter.
std::string FoldAscii(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Names are compared without regard to case: they are kept folded.
std::string Fold(const QString& name) { return name.toCaseFolded().toStdString(); }
std::string Fold(std::string_view utf8_name) {
  if (IsAscii(utf8_name)) return FoldAscii(utf8_name);
  return Fold(FromUtf8(utf8_name));
}

// Matching quotes around a value are dropped, as the profile reader does.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile IniFile::Open(const std::string& path) {
  QByteArray bytes;
  std::string error;
  if (!ReadRegularFile(ResolvePath(path), kMaxFileBytes, Oversize::kReadStart, bytes, error)) {
    return {};
  }
  return Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile ini;
  ini.exists_ = true;

  std::string_view text = bytes;
  // A file saved by an editor that marks UTF-8 is read as UTF-8, so its first section is found.
  const bool utf8 = text.starts_with("\xEF\xBB\xBF");
  if (utf8) text.remove_prefix(3);
  const auto decode = [utf8](std::string_view s) {
    return utf8 ? FromUtf8(s) : FromWindows1252(s);
  };
  const auto name = [&](std::string_view s) { return IsAscii(s) ? FoldAscii(s) : Fold(decode(s)); };
  const auto value = [&](std::string_view s) {
    if (IsAscii(s) && s.size() <= static_cast<size_t>(kMaxValueChars)) return std::string(s);
    return decode(s).left(kMaxValueChars).toStdString();
  };

  // Keys go to the section opened last, unless that section's name came before (the first wins).
  std::map<std::string, std::string>* section = nullptr;
  // A line ends at CR or LF. The next of each is looked for with a fast single-character search
  // and only once it has been passed, which keeps the reading linear in the file's length.
  size_t next_lf = text.find('\n'), next_cr = text.find('\r');
  for (size_t pos = 0; pos < text.size();) {
    if (next_lf < pos) next_lf = text.find('\n', pos);
    if (next_cr < pos) next_cr = text.find('\r', pos);
    const size_t end = std::min({next_lf, next_cr, text.size()});
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;

    if (line.starts_with('[')) {
      const size_t close = line.find(']');
      if (close == std::string_view::npos) continue;
      const auto [it, inserted] = ini.sections_.try_emplace(name(Trim(line.substr(1, close - 1))));
      section = inserted ? &it->second : nullptr;
      continue;
    }
    const size_t equals = line.find('=');
    if (section == nullptr || line.starts_with(';') || equals == std::string_view::npos) continue;
    section->try_emplace(name(Trim(line.substr(0, equals))),
                         value(Unquote(Trim(line.substr(equals + 1)))));
  }
  return ini;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_text) const {
  const auto s = sections_.find(Fold(section));
  if (s == sections_.end()) return std::string(default_text);
  const auto k = s->second.find(Fold(key));
  return k == s->second.end() ? std::string(default_text) : k->second;
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t default_value) const {
  const auto s = sections_.find(Fold(section));
  if (s == sections_.end()) return default_value;
  const auto k = s->second.find(Fold(key));
  if (k == s->second.end()) return default_value;
  return ParseInteger(k->second).value_or(default_value);
}

}  // namespace sys
