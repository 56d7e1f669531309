#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "system/ini_reader.h"

namespace sys {
namespace {

// Writes the bytes of an INI file into a temporary folder and opens it.
class IniReaderTest : public ::testing::Test {
 protected:
  // Binary mode keeps the line ends as given, which matters because the tests mix CRLF, LF and a
  // lone CR. Each call overwrites the same file.
  IniFile Load(const std::string& bytes) {
    const std::string path = dir_.path().toStdString() + "/Config.ini";
    std::ofstream(path, std::ios::binary) << bytes;
    return IniFile::Open(path);
  }

 private:
  QTemporaryDir dir_;
};

// The first match wins for keys and sections alike: "DUP" does not replace "Dup", and "Later" is
// absent because the second [common] is not merged into the first. A header without its closing
// bracket neither starts a section nor ends the current one. Quotes are removed only as a pair,
// which keeps the spaces inside them. The default "<absent>" tells a missing key from an empty
// value.
TEST_F(IniReaderTest, ReadsValuesByTheProfileRules) {
  const IniFile ini = Load(
      "key=before any section\r\n"
      "[Common]\r\n"
      "SkinDir = Graphics\\Skin\\  \r\n"
      "\tGameWidth\t=\t600\r\n"
      "Empty=\r\n"
      "Blank=   \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "Dup=first\r\n"
      "DUP=second\r\n"
      "; Comment=hidden\r\n"
      "no equals sign here\r\n"
      "Expr=a=b\r\n"
      "[ Fullscreen ]\n"
      "BgColor=$000000FF\n"
      "[Broken\n"
      "AfterBroken=still in Fullscreen\n"
      "[common]\n"
      "SkinDir=second section\n"
      "Later=second section\n"
      "[VideoMode]\r"
      "TranspColor=16711935\r");
  EXPECT_TRUE(ini.Exists());
  const struct {
    const char* section;
    const char* key;
    const char* want;
  } cases[] = {
      {"Common", "SkinDir", "Graphics\\Skin\\"},
      {"common", "skindir", "Graphics\\Skin\\"},
      {"COMMON", "GAMEWIDTH", "600"},
      {"Common", "Empty", ""},
      {"Common", "Blank", ""},
      {"Common", "Quoted", "  spaced  "},
      {"Common", "Single", "x"},
      {"Common", "Half", "\"open"},
      {"Common", "Dup", "first"},
      {"Common", "; Comment", "<absent>"},
      {"Common", "Comment", "<absent>"},
      {"Common", "no equals sign here", "<absent>"},
      {"Common", "Expr", "a=b"},
      {"Common", "Later", "<absent>"},
      {"Common", "key", "<absent>"},
      {"Fullscreen", "BgColor", "$000000FF"},
      {"Fullscreen", "AfterBroken", "still in Fullscreen"},
      {"VideoMode", "TranspColor", "16711935"},
      {"Missing", "SkinDir", "<absent>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<absent>"), c.want)
        << "section=" << c.section << " key=" << c.key;
  }
}

TEST_F(IniReaderTest, ReadsIntegersByTheIntegerRuleWithTheDefaultForAnythingElse) {
  const IniFile ini =
      Load("[Common]\nDec=-20\nHex=$00ff00ff\nHex0x=0x10\nWord=Center\nEmpty=\nSpaced= 42 \n");
  // No number in the file is 7, so a result of 7 can only be the default.
  const struct {
    const char* key;
    int32_t want;
  } cases[] = {{"Dec", -20}, {"Hex", 0x00ff00ff}, {"Hex0x", 16}, {"Word", 7},
               {"Empty", 7}, {"Spaced", 42},      {"Absent", 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("common", c.key, 7), c.want) << "key=" << c.key;
  }
}

// The limit itself is allowed: 2047 characters stay whole, while 3000 are cut to the first 2047.
TEST_F(IniReaderTest, CutsValuesAt2047Characters) {
  const std::string long_value(3000, 'a');
  const std::string exact(2047, 'b');
  const IniFile ini = Load("[S]\nLong=" + long_value + "\nExact=" + exact + "\n");
  EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(2047, 'a'));
  EXPECT_EQ(ini.ReadString("S", "Exact", ""), exact);
}

// Lookup ignores case beyond ASCII too: the key bytes C9 54 C9 are "ÉTÉ" and are found as "été".
TEST_F(IniReaderTest, TurnsWindows1252BytesIntoUtf8) {
  const IniFile ini = Load(
      "[Caf\xE9]\n"
      "Name=Caf\xE9 \x80 \x93\x96\x94 \xFF\n"
      "Undefined=\x81\n"
      "\xC9T\xC9=upper\n");
  EXPECT_EQ(ini.ReadString("Café", "Name", ""), "Café € “–” ÿ");
  EXPECT_EQ(ini.ReadString("Café", "Undefined", ""), "\u0081");
  EXPECT_EQ(ini.ReadString("CAFÉ", "été", ""), "upper");
}

// Every byte but the two line ends, inside a value, against Qt's own Windows-1252 decoder where
// the build has one (with ICU). The five bytes the code page leaves undefined keep their value, as
// both the system's conversion and ICU's do.
TEST_F(IniReaderTest, TheWholeWindows1252TableMatchesQtsDecoder) {
  QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) GTEST_SKIP() << "this Qt has no Windows-1252 decoder";
  std::string file = "[S]\n";
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    // The angle brackets keep a space, tab or quote away from the ends of the value, where it
    // would be stripped.
    file += "K" + std::to_string(b) + "=<" + char(b) + ">\n";
  }
  const IniFile ini = Load(file);
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    const char byte = char(b);
    const QString expected = "<" + decoder(QByteArrayView(&byte, 1)) + ">";
    EXPECT_EQ(ini.ReadString("S", "K" + std::to_string(b), ""), expected.toStdString())
        << "byte=0x" << std::hex << b;
  }
  // This checks Qt's decoder itself, so that the comparison above is known to cover these five
  // bytes as described.
  for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
    const QString decoded = decoder(QByteArrayView(&undefined, 1));
    // Where char is signed, a direct conversion would turn 0x81 into 0xFF81; going through uint8_t
    // gives 0x0081.
    EXPECT_EQ(decoded, QString(QChar(char16_t(uint8_t(undefined)))));
  }
}

// Found by the INI fuzz target: in a file marked as UTF-8, a mark at the start of a value is a
// character of the value, and is kept.
TEST_F(IniReaderTest, AMarkInsideAUtf8FileIsKept) {
  // Only the first mark belongs to the file. The two in the value stay, and the one before N
  // becomes part of the key's name.
  const IniFile ini = Load("\xEF\xBB\xBF[S]\nK=\xEF\xBB\xBF\xEF\xBB\xBFx\n\xEF\xBB\xBFN=1\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "\xEF\xBB\xBF\xEF\xBB\xBFx");
  EXPECT_EQ(ini.ReadString("S", "\xEF\xBB\xBFN", ""), "1");
}

// A skin saved by an editor that writes a UTF-8 mark keeps its first section.
TEST_F(IniReaderTest, ReadsAFileMarkedAsUtf8AsUtf8) {
  // A mark left in front of the bracket would hide the header and lose the section.
  const IniFile ini = Load("\xEF\xBB\xBF[Common]\nSkinDir=Caf\xC3\xA9\\\n");
  EXPECT_EQ(ini.ReadString("Common", "SkinDir", ""), "Café\\");
}

TEST_F(IniReaderTest, AMissingFileHasNoKeys) {
  const IniFile ini = IniFile::Open("/nonexistent/folder/Config.ini");
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadString("Common", "SkinDir", "Graphics\\Skin\\"), "Graphics\\Skin\\");
  EXPECT_EQ(ini.ReadInteger("Common", "GameWidth", 564), 564);
}

}  // namespace
}  // namespace sys
