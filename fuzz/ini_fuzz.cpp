// The INI reader over any bytes: every value it gives is valid UTF-8 and at most 2047
// characters, and a value present reads the same whatever default the read gives.

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "system/ini_reader.h"

namespace {

// Names the skin uses, and a few the fuzzer may make up from the dictionary.
constexpr std::string_view kNames[][2] = {
    {"Common", "SkinDir"},
    {"Common", "GameWidth"},
    {"VideoMode", "TranspColor"},
    {"Fullscreen", "BgColor"},
    {"Fullscreen", "LogoFile"},
    {"Manual", "ManualDir"},
    {"Image1", "Filename"},
    {"Image1", "Left"},
    {"image1", "WIDTH"},
    {"Image85", "Height"},
    {"Author", "Name"},
    {"", ""},
    {"a", "b"},
};

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const sys::IniFile ini = sys::IniFile::Parse(bytes);
  Require(ini.Exists());
  for (const auto& [section, key] : kNames) {
    const std::string value = ini.ReadString(section, key, "\x01");
    if (value != "\x01") Require(value == ini.ReadString(section, key, ""));
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= 0; })) {
      Require(value.size() <= 2047);  // plain ASCII: one character a byte
      continue;
    }
    // Valid UTF-8 comes back unchanged (a mark at its start is a character of it).
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text =
        decoder(QByteArrayView(value.data(), static_cast<qsizetype>(value.size())));
    Require(text.toStdString() == value);
    Require(text.size() <= 2047);
  }
  return 0;
}
