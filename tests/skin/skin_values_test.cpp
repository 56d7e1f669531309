/*
 * Pins down how the text values of a skin become folders, picture names, colours and offsets. Each
 * test runs a table of inputs through the helper concerned, and a failed row prints its input and
 * lets the remaining rows run.
 */
#include <gtest/gtest.h>

#include <string>

#include "face/skin_values.h"

namespace morvik::skin {
namespace {

TEST(SkinValuesTest, AFolderEndsInOneBackslash) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {{"Graphics\\Skin\\", "Graphics\\Skin\\"},
               {"Graphics\\Skin", "Graphics\\Skin\\"},
               {"Graphics/Skin", "Graphics/Skin\\"},
               {"", "\\"}};
  for (const auto& c : cases) EXPECT_EQ(FolderValue(c.text), c.want) << "text=" << c.text;
  // Written either way, the folder names the same place; empty names the root folder.
  EXPECT_EQ(PicturePath({}, FolderValue("Graphics\\Skin"), "body.bmp"),
            PicturePath({}, FolderValue("Graphics\\Skin\\"), "body.bmp"));
  EXPECT_EQ(PicturePath({}, FolderValue(""), "body.bmp"), "/body.bmp");
}

TEST(SkinValuesTest, OnlyEmptyAndLowerCaseNilNameNoPicture) {
  const struct {
    const char* name;
    bool names_picture;
  } cases[] = {{"", false},   {"nil", false},    {"NIL", true},
               {"Nil", true}, {"nil.bmp", true}, {"body.bmp", true}};
  for (const auto& c : cases) EXPECT_EQ(NamesPicture(c.name), c.names_picture) << "name=" << c.name;
}

// Only the low three bytes count: $12345678 gives red 0x78, green 0x56 and blue 0x34, and the 0x12
// is dropped. The decimal row 16711935 is 0xFF00FF, so it equals $00ff00ff.
TEST(SkinValuesTest, AColourIsAnIntegerWithRedInTheLowestByte) {
  const struct {
    const char* text;
    forms::Color want;
  } cases[] = {{"$000000FF", {255, 0, 0}},       {"$00ff00ff", {255, 0, 255}},
               {"16711935", {255, 0, 255}},      {"0x0000FF00", {0, 255, 0}},
               {"$00FF0000", {0, 0, 255}},       {"$00000000", {0, 0, 0}},
               {"$12345678", {0x78, 0x56, 0x34}}};
  for (const auto& c : cases) {
    const ColourValue v = ParseColour(c.text);
    EXPECT_EQ(v.error, "") << "text=" << c.text;
    EXPECT_EQ(v.colour, c.want) << "text=" << c.text;
  }
}

TEST(SkinValuesTest, AColourThatIsNotANumberIsAnError) {
  // $100000000 needs 33 bits and is refused rather than cut down; "12 34" is refused whole, not
  // read as 12.
  for (const char* text : {"", "red", "$", "clRed", "$100000000", "12 34"}) {
    EXPECT_EQ(ParseColour(text).error, "'" + std::string(text) + "' is not a valid integer value")
        << "text=" << text;
  }
}

// Centring is (screen - game) / 2 in integer division: (1366 - 565) / 2 = 400, and (561 - 564) / 2
// = -1, not -2. The parsed value decides, so -0 centres like 0, while $10 is a plain offset of 16.
TEST(SkinValuesTest, AZeroOrWordOffsetCentresRoundingTowardZero) {
  const struct {
    const char* text;
    int screen_px;
    int game_px;
    int want;
  } cases[] = {
      {"0", 1024, 564, 230},     {"Center", 1024, 564, 230}, {"", 768, 372, 198},
      {"center", 768, 372, 198}, {"1", 1024, 564, 1},        {"-20", 1024, 564, -20},
      {"$10", 1024, 564, 16},    {"Center", 1366, 565, 400}, {"Center", 561, 564, -1},
      {"Center", 563, 564, 0},   {"-0", 1024, 564, 230},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameOffset(c.text, c.screen_px, c.game_px), c.want)
        << "text=" << c.text << " screen=" << c.screen_px << " game=" << c.game_px;
  }
}

}  // namespace
}  // namespace morvik::skin
