/*
 * Checks how a skin's Config.ini becomes sizes, pictures, colours and visibility on the form. A
 * test writes the config and its pictures into the program folder, then calls Load with true for
 * full screen or false for a window. The load sets the window size first, then the colours and
 * backdrop, then the numbered picture sections, and a bad value ends it part way. Problems show up
 * as entries in env.desktop.calls, not as a result. Repeated loads act on the same form, so what
 * one load leaves alone is still there after the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "face/skin_design.h"
#include "skin/manual_form.h"
#include "skin_fixture.h"

namespace morvik {
namespace {

constexpr forms::Color kMagenta{255, 0, 255};
// The recording desktop notes a message box as its icon's name, a colon and the text, hence the
// "Error:" in front.
constexpr const char* kConfigMissing =
    "Error:Configuration file (Config.ini) not found. Please reinstall the game.";

using SkinLoadTest = test::SkinFixture;

// Samples three pixels of a 10 x 10 picture: the black corner, and red at both ends of the inside.
// Red at (1, 1) and (8, 8) means the border is one pixel wide on each side.
bool IsPlaceholder(const forms::Picture& p) {
  return p.Width() == 10 && p.Height() == 10 && p.image.pixel(0, 0) == 0xFF000000 &&
         p.image.pixel(1, 1) == 0xFFFF0000 && p.image.pixel(8, 8) == 0xFFFF0000;
}

TEST_F(SkinLoadTest, TheSkinTableMapsEachPictureSectionOntoItsControl) {
  WriteConfig("");
  Load(false);
  // Each range's ends, spelled out independently of the design table the loader reads.
  const std::pair<int, const forms::Image*> pairs[] = {
      {1, &form.im_background},         {2, &form.im_background_screen_top},
      {3, &form.btn_game_a_down},       {4, &form.btn_game_a_top},
      {9, &form.btn_set_top},           {10, &form.btn_left_down},
      {13, &form.btn_right_top},        {15, &form.im_panel_game_b},
      {16, &form.im_panel_miss_01},     {25, &form.im_panel_miss_10},
      {26, &form.im_panel_digit_pos_1}, {29, &form.im_panel_digit_pos_4},
      {30, &form.im_panel_time_colon},  {31, &form.im_panel_time_am},
      {33, &form.im_panel_time_1},      {34, &form.im_panel_time_2},
      {35, &form.im_panel_bell},        {38, &form.im_panel_date},
      {39, &form.im_panel_number_0},    {48, &form.im_panel_number_9},
      {49, &form.im_hero_01},           {57, &form.im_hero_09},
      {58, &form.im_hero_11},           {59, &form.im_miss_1},
      {63, &form.im_miss_8_9},          {64, &form.im_gate_1_up},
      {65, &form.im_gate_2_down},       {66, &form.im_item_1_01},
      {75, &form.im_item_1_10},         {76, &form.im_item_2_01},
      {85, &form.im_item_2_10}};
  for (const auto& [n, control] : pairs) EXPECT_EQ(form.Gfx_Skin_Table[n], control) << "n=" << n;
}

// A missing section reads as zeros and no file name, so each control shrinks to an empty rectangle
// at 0, 0. The default key colour is also the form's colour, so with nothing drawn the whole
// window is see-through.
TEST_F(SkinLoadTest, WithNoSectionsAWindowedSkinIsSeeThroughEverywhere) {
  WriteConfig("");
  Load(false);
  EXPECT_EQ(form.ClientWidth(), 564);
  EXPECT_EQ(form.ClientHeight(), 372);
  EXPECT_EQ(form.GetColor(), kMagenta);
  EXPECT_TRUE(form.TransparentColor());
  EXPECT_EQ(form.TransparentColorValue(), kMagenta);
  EXPECT_FALSE(form.FullScreenState());
  const auto& design = SkinDesign();
  for (int n = 1; n <= 85; ++n) {
    // An ASSERT, because the next lines go through the pointer.
    ASSERT_EQ(form.Gfx_Skin_Table[n], form.FindControl(design[n].name)) << "n=" << n;
    EXPECT_EQ(form.Gfx_Skin_Table[n]->Bounds(), forms::Rect{}) << "n=" << n;
    EXPECT_TRUE(form.Gfx_Skin_Table[n]->GetPicture().Empty()) << "n=" << n;
  }
  EXPECT_FALSE(form.im_backdrop.Visible());
  EXPECT_FALSE(form.im_backdrop_logo.Visible());
  EXPECT_FALSE(form.btn_game_menu_top.Visible());
  EXPECT_FALSE(form.btn_game_menu_background.Visible());
  // Hidden or not, the backdrop is sized to the client area.
  EXPECT_EQ(form.im_backdrop.Bounds(), (forms::Rect{0, 0, 564, 372}));
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST_F(SkinLoadTest, WithNoSectionsAFullScreenSkinIsBlackButForTheMenuButton) {
  WriteConfig("");
  Load(true);
  EXPECT_EQ(form.ClientWidth(), 1024);
  EXPECT_EQ(form.ClientHeight(), 768);
  EXPECT_EQ(form.GetColor(), forms::kBlack);
  EXPECT_FALSE(form.TransparentColor());
  EXPECT_TRUE(form.FullScreenState());
  for (int n = 1; n <= 85; ++n) {
    // The centring offset is added even to a section that is absent: 0 + 230 and 0 + 198, with no
    // size.
    EXPECT_EQ(form.Gfx_Skin_Table[n]->Bounds(), (forms::Rect{230, 198, 0, 0})) << "n=" << n;
    EXPECT_TRUE(form.Gfx_Skin_Table[n]->GetPicture().Empty()) << "n=" << n;
  }
  EXPECT_FALSE(form.im_backdrop.Visible());
  EXPECT_FALSE(form.im_backdrop_logo.Visible());
  EXPECT_EQ(form.im_backdrop.Bounds(), (forms::Rect{0, 0, 1024, 768}));
  EXPECT_TRUE(form.btn_game_menu_top.Visible());
  EXPECT_TRUE(form.btn_game_menu_background.Visible());
  EXPECT_EQ(form.btn_game_menu_background.Bounds(), (forms::Rect{0, 0, 36, 32}));
}

TEST_F(SkinLoadTest, ControlsLieAtTheirSectionsShiftedByTheOffsets) {
  // The left and top fields are where Image1 must land, its own place being 10, 20. An offset of
  // 0, an empty one and an unreadable one all centre the unit, just as "Center" does. A leading $
  // marks hexadecimal: $10 is 16, and 16 + 20 = 36. For the 600 pixel game, (1024 - 600) / 2 + 10
  // = 222. For 1027 pixels, (1024 - 1027) / 2 is cut towards zero to -1, giving 9.
  const struct {
    const char* offsets;
    int game_width_px;
    int left;
    int top;
  } cases[] = {
      {"", 564, 240, 218},  // "Center" by default: 230 and 198 on a 1024 x 768 screen
      {"GameOffsetX=Center\nGameOffsetY=0\n", 564, 240, 218},
      {"GameOffsetX=1\nGameOffsetY=-20\n", 564, 11, 0},
      {"GameOffsetX=junk\nGameOffsetY=$10\n", 600, 222, 36},
      {"GameOffsetX=\n", 1027, 9, 218},  // a game 3 pixels wider than the screen: -1
  };
  for (const auto& c : cases) {
    WriteConfig("[Common]\nGameWidth=" + std::to_string(c.game_width_px) + "\n[Fullscreen]\n" +
                c.offsets +
                "[Image1]\nLeft=10\nTop=20\nWidth=564\nHeight=372\n"
                "[Image85]\nLeft=-5\nTop=-6\nWidth=19\nHeight=34\n");
    Load(true);
    EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{c.left, c.top, 564, 372}))
        << "offsets=" << c.offsets;
    // Image85 lies at -5, -6, which is 15 left of and 26 above Image1, whatever the offset.
    EXPECT_EQ(form.im_item_2_10.Bounds(), (forms::Rect{c.left - 15, c.top - 26, 19, 34}))
        << "offsets=" << c.offsets;
  }
  // The last config is still in place. Windowed, its offsets are not applied and the section's own
  // 10, 20 is used.
  Load(false);
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{10, 20, 564, 372}));
}

// Damaged numbers give a window the desktop can make and coordinates that do not wrap around.
TEST_F(SkinLoadTest, DamagedSizesAndPositionsStayInRange) {
  WriteConfig(
      "[Common]\nGameWidth=-5\nGameHeight=2147483647\n"
      "[Fullscreen]\nGameOffsetX=2000\nGameOffsetY=-2000\n"
      "[Image1]\nLeft=2147483647\nTop=-2147483648\n"
      "[Image2]\nLeft=2147483647\nWidth=100\nTop=5\nHeight=2147483647\n"
      "[Image3]\nWidth=-2147483648\nHeight=-5\n");
  Load(false);
  // A negative size becomes 0 instead of reaching the window.
  EXPECT_EQ(form.ClientWidth(), 0);
  EXPECT_EQ(form.ClientHeight(), 1024);  // the bound of a screen smaller than 1280 x 1024
  // Sizes are kept to the largest window, as the window's own size is; negative ones are empty.
  EXPECT_EQ(form.im_background_screen_top.Bounds(), (forms::Rect{2147483647, 5, 100, 8192}));
  EXPECT_EQ(form.btn_game_a_down.Bounds(), (forms::Rect{0, 0, 0, 0}));
  // Left + Width would pass the largest int, so the right edge stops there.
  EXPECT_EQ(form.im_background_screen_top.Bounds().Right(), 2147483647);
  Load(true);
  // Adding 2000 to the largest int and -2000 to the smallest leaves both where they are. Plain
  // signed addition would be undefined behaviour here.
  EXPECT_EQ(form.im_background.Left(), 2147483647);
  EXPECT_EQ(form.im_background.Top(), -2147483648);
}

// A window no screen attached can show is a damaged size, whose pictures would take memory by the
// size asked for: the unit's window and the manual's are kept to the largest screen (to 1280 x
// 1024 where every screen is smaller). A skin whose windows fit keeps its sizes exactly, and the
// unit's size in full screen only places the unit, so it is kept too.
TEST_F(SkinLoadTest, WindowsAreKeptToTheLargestScreenAndSkinsThatFitKeepTheirSizes) {
  // The unit is asked for at half its width in height, the manual as a square. Asked for 1900 on a
  // 1920 x 1200 screen, the unit's 950 fits, while the manual's height of 1900 is cut to 1200. On
  // the 400 x 300 screen the bound is 1280 x 1024, so 564 is kept although the screen is narrower.
  const struct {
    sys::ScreenSize largest;
    int asked;
    forms::Rect unit;  // as windowed: 0, 0, width, height
    forms::Rect manual;
  } rows[] = {
      {{1920, 1200}, 1900, {0, 0, 1900, 950}, {0, 0, 1900, 1200}},
      {{1920, 1200}, 1200, {0, 0, 1200, 600}, {0, 0, 1200, 1200}},
      {{1920, 1200}, 99999999, {0, 0, 1920, 1200}, {0, 0, 1920, 1200}},
      {{3840, 2160}, 99999999, {0, 0, 3840, 2160}, {0, 0, 3840, 2160}},
      {{400, 300}, 564, {0, 0, 564, 282}, {0, 0, 564, 564}},
      {{400, 300}, 99999999, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
  };
  for (const auto& row : rows) {
    const std::string w = std::to_string(row.asked);
    const std::string h = std::to_string(row.asked == 99999999 ? row.asked : row.asked / 2);
    SCOPED_TRACE(w + " on " + std::to_string(row.largest.width_px));
    // Changed before the load, which takes its bound from the screens present at that time.
    env.desktop.screen = row.largest;
    WriteConfig("[Common]\nGameWidth=" + w + "\nGameHeight=" + h + "\n[Manual]\nManualWidth=" + w +
                "\nManualHeight=" + w + "\n");
    Load(false);
    EXPECT_EQ((forms::Rect{0, 0, form.ClientWidth(), form.ClientHeight()}), row.unit);
    TManualForm manual(env.host, form);
    manual.FormCreate();
    EXPECT_EQ((forms::Rect{0, 0, manual.ClientWidth(), manual.ClientHeight()}), row.manual);
    Load(true);
    // In full screen the game's width is not cut to the screen, only to 8192: 1900 stays 1900 and
    // 99999999 becomes 8192.
    EXPECT_EQ(form.Gfx_Game_Rect.width, std::min(row.asked, 8192));
  }
}

TEST_F(SkinLoadTest, PicturesComeFromTheSkinFolderWhateverTheCase) {
  QImage body(6, 4, QImage::Format_RGB32);
  body.fill(qRgb(0, 0, 255));
  // Row 3 is the last of four, so this is the bottom-left pixel, and the only green one.
  body.setPixel(0, 3, qRgb(0, 255, 0));
  std::filesystem::create_directories(env.ProgramDir() + "skins/blue");
  ASSERT_TRUE(body.save(QString::fromStdString(env.ProgramDir() + "skins/blue/body.bmp")));
  SavePicture("skins/blue/buttons/game_a.png", 38, 20, qRgba(9, 9, 9, 100));
  // The folder, file, section and key names all differ in case from what is on disk or usual, and
  // the paths use backslashes. Each of them must still be found.
  WriteConfig(
      "[common]\nskindir=Skins\\Blue\n"
      "[IMAGE1]\nfilename=Body.BMP\nwidth=6\nheight=4\n"
      "[Image4]\nFilename=Buttons\\GAME_A.png\nLeft=281\nTop=304\nWidth=38\nHeight=20\n");
  Load(false);
  const forms::Picture& p = form.im_background.GetPicture();
  ASSERT_EQ(p.Width(), 6);
  EXPECT_EQ(qAlpha(p.Keyed().pixel(0, 3)), 0);  // the bottom-left colour is see-through
  EXPECT_EQ(p.Keyed().pixel(1, 1), 0xFF0000FF);
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{0, 0, 6, 4}));
  // The PNG's own alpha of 100 survives the load.
  EXPECT_EQ(qAlpha(form.btn_game_a_top.GetPicture().image.pixel(0, 0)), 100);
  EXPECT_EQ(form.btn_game_a_top.Bounds(), (forms::Rect{281, 304, 38, 20}));
}

TEST_F(SkinLoadTest, AMissingPictureGetsThePlaceholderAndNilKeepsThePicture) {
  SavePicture("Graphics/Skin/keep.png", 3, 3, qRgb(1, 2, 3));
  // The pixels are left unset, since only the image's identity is compared.
  const forms::Picture before = forms::Picture::FromImage(QImage(5, 5, QImage::Format_RGB32));
  form.btn_game_a_top.SetPicture(before);
  form.btn_game_b_top.SetPicture(before);
  // Image3 and Image14 name a file that does not exist, Image4 uses the keyword nil, Image5 spells
  // it in capitals, Image6 has no Filename and Image7 names a real file in another case.
  WriteConfig(
      "[Image3]\nFilename=missing.bmp\nLeft=1\nTop=2\nWidth=30\nHeight=40\n"
      "[Image4]\nFilename=nil\nLeft=3\nTop=4\nWidth=5\nHeight=6\n"
      "[Image5]\nFilename=NIL\nWidth=7\nHeight=8\n"
      "[Image6]\nLeft=9\n"
      "[Image7]\nFilename=Keep.png\n"
      "[Image14]\nFilename=missing.bmp\n");
  Load(false);
  EXPECT_TRUE(IsPlaceholder(form.btn_game_a_down.GetPicture()));
  // The placeholder is 10 x 10, but the control still takes the section's 30 x 40.
  EXPECT_EQ(form.btn_game_a_down.Bounds(), (forms::Rect{1, 2, 30, 40}));
  // On a see-through control the black border is the bottom-left colour, so only red shows;
  // an opaque button shows the border too.
  ASSERT_TRUE(form.im_panel_game_a.Transparent());
  const forms::Picture& panel = form.im_panel_game_a.GetPicture();
  EXPECT_EQ(qAlpha(panel.ForDrawing(true).pixel(0, 0)), 0);
  EXPECT_EQ(panel.ForDrawing(true).pixel(1, 1), 0xFFFF0000);
  ASSERT_FALSE(form.btn_game_a_down.Transparent());
  EXPECT_EQ(form.btn_game_a_down.GetPicture().ForDrawing(false).pixel(0, 0), 0xFF000000);
  // Equal cache keys mean the control still holds the same image data, not a fresh picture that
  // looks alike.
  EXPECT_EQ(form.btn_game_a_top.GetPicture().image.cacheKey(), before.image.cacheKey());
  EXPECT_EQ(form.btn_game_a_top.Bounds(), (forms::Rect{3, 4, 5, 6}));
  // The keyword is matched exactly: NIL is looked up as a file, not found, and gives the
  // placeholder.
  EXPECT_TRUE(IsPlaceholder(form.btn_game_b_down.GetPicture()));
  EXPECT_EQ(form.btn_game_b_top.GetPicture().image.cacheKey(), before.image.cacheKey());
  // Without a Filename the picture is kept, yet the bounds are still set: Left=9 and zeros for the
  // rest.
  EXPECT_EQ(form.btn_game_b_top.Bounds(), (forms::Rect{9, 0, 0, 0}));
  EXPECT_EQ(form.btn_time_down.GetPicture().Width(), 3);
  // A missing picture is not reported to the user.
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST_F(SkinLoadTest, TheLogoTakesItsSizeAndTheCornerItIsGiven) {
  SavePicture("Graphics/Backdrops/logo.png", 100, 40, qRgb(0, 0, 0));
  // Corners run 0 top left, 1 top right, 2 bottom left, 3 bottom right. For a 100 x 40 logo on
  // 1024 x 768 the right edge gives 924 and the bottom 728. A missing or unreadable position
  // counts as 1, while a number outside the range, such as 7, leaves the logo where it was.
  const struct {
    const char* position;
    int left;
    int top;
  } cases[] = {{"", 924, 0},
               {"LogoPosition=0\n", 0, 0},
               {"LogoPosition=1\n", 924, 0},
               {"LogoPosition=2\n", 0, 728},
               {"LogoPosition=3\n", 924, 728},
               {"LogoPosition=7\n", 11, 12},
               {"LogoPosition=x\n", 924, 0},
               // At the designed size the skin has the last word, even with the unit under the
               // logo: it is neither moved clear nor hidden.
               {"GameOffsetX=400\nGameOffsetY=1\nLogoPosition=1\n", 924, 0},
               {"GameOffsetX=1\nGameOffsetY=1\nLogoPosition=7\n", 11, 12}};
  for (const auto& c : cases) {
    // Reset for each case, as a logo that is not moved would otherwise keep the corner of the case
    // before. The 64 x 64 must give way to the picture's own size.
    form.im_backdrop_logo.SetBounds({11, 12, 64, 64});
    form.im_backdrop_logo.SetVisible(false);
    WriteConfig(std::string("[Fullscreen]\nLogoFile=logo.png\n") + c.position);
    Load(true);
    EXPECT_TRUE(form.im_backdrop_logo.Visible()) << "position=" << c.position;
    EXPECT_EQ(form.im_backdrop_logo.Bounds(), (forms::Rect{c.left, c.top, 100, 40}))
        << "position=" << c.position;
  }
  // A logo file that is not there shows nothing and moves nothing.
  form.im_backdrop_logo.SetBounds({11, 12, 100, 40});
  form.im_backdrop_logo.SetVisible(false);
  WriteConfig("[Fullscreen]\nLogoFile=gone.png\nLogoPosition=0\n");
  Load(true);
  EXPECT_FALSE(form.im_backdrop_logo.Visible());
  EXPECT_EQ(form.im_backdrop_logo.Bounds(), (forms::Rect{11, 12, 100, 40}));
}

TEST_F(SkinLoadTest, TheBackdropCoversTheScreenStretchedOrCentred) {
  SavePicture("Art/back.jpg", 320, 200, qRgb(10, 200, 10));
  // Stretching is on for a number other than 0, so -1 counts as on. Text that is not a number
  // counts as 0.
  const struct {
    const char* stretch;
    bool want;
  } cases[] = {{"", false},
               {"BackdropStretch=0\n", false},
               {"BackdropStretch=1\n", true},
               {"BackdropStretch=-1\n", true},
               {"BackdropStretch=yes\n", false}};
  for (const auto& c : cases) {
    WriteConfig(std::string("[Fullscreen]\nBackdropDir=art\nBackdropFile=BACK.jpg\n") + c.stretch);
    Load(true);
    EXPECT_TRUE(form.im_backdrop.Visible()) << "stretch=" << c.stretch;
    EXPECT_EQ(form.im_backdrop.Stretch(), c.want) << "stretch=" << c.stretch;
    // Centring stays on in both modes.
    EXPECT_TRUE(form.im_backdrop.Center()) << "stretch=" << c.stretch;
    EXPECT_EQ(form.im_backdrop.GetPicture().Width(), 320) << "stretch=" << c.stretch;
    EXPECT_EQ(form.im_backdrop.Bounds(), (forms::Rect{0, 0, 1024, 768}));
    // Drawn at the screen's size, the backdrop is kept as its file's bytes, not its pixels.
    EXPECT_NE(form.im_backdrop.GetPicture().HeldBytes(), nullptr) << "stretch=" << c.stretch;
  }
  // Windowed, the backdrop is hidden but kept; a later full-screen load that does not find
  // the file leaves it hidden.
  Load(false);
  EXPECT_FALSE(form.im_backdrop.Visible());
  EXPECT_EQ(form.im_backdrop.GetPicture().Width(), 320);
  WriteConfig("[Fullscreen]\nBackdropDir=art\nBackdropFile=other.jpg\n");
  Load(true);
  EXPECT_FALSE(form.im_backdrop.Visible());
}

TEST_F(SkinLoadTest, ColoursComeFromTheLayoutsSection) {
  // The lowest byte of a colour is red, so $000000FF is pure red. 16711935 is $FF00FF, blue and
  // red at full, which is magenta.
  WriteConfig("[Fullscreen]\nBgColor=$000000FF\n[VideoMode]\nTranspColor=16711935\n");
  Load(true);
  EXPECT_EQ(form.GetColor(), forms::kRed);
  Load(false);
  EXPECT_EQ(form.GetColor(), kMagenta);
  EXPECT_EQ(form.TransparentColorValue(), kMagenta);
  EXPECT_TRUE(form.TransparentColor());
}

TEST_F(SkinLoadTest, AMissingConfigFileEndsTheProgramAndLoadsNothing) {
  SavePicture("Graphics/Skin/body.png", 564, 372, qRgb(1, 1, 1));
  // A name that merely begins with config.ini is not taken for the config.
  WriteFile("config.ini.bak", "[Image1]\nFilename=body.png\n");
  Load(true);
  EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{kConfigMissing, "EndProgram"}));
  // The recording desktop only notes the request to end, so the load returns and the form can be
  // examined.
  EXPECT_TRUE(env.desktop.ended);
  // The form keeps its designed size, colour and control places, and body.png is not loaded
  // although it exists.
  EXPECT_EQ(form.ClientWidth(), 564);
  EXPECT_EQ(form.ClientHeight(), 372);
  EXPECT_EQ(form.GetColor(), forms::kWhite);
  for (int n = 1; n <= 85; ++n) {
    EXPECT_TRUE(form.Gfx_Skin_Table[n]->GetPicture().Empty()) << "n=" << n;
  }
  EXPECT_EQ(form.im_background.Bounds(), SkinDesign()[1].rect);
  EXPECT_TRUE(form.btn_game_menu_top.Visible());
  EXPECT_TRUE(form.btn_game_menu_background.Visible());
}

TEST_F(SkinLoadTest, AConfigFileInAnotherCaseIsFound) {
  WriteFile("CONFIG.INI", "[Common]\nGameWidth=300\n");
  Load(false);
  EXPECT_TRUE(env.desktop.calls.empty());
  // The width of 300 shows that the file was read, not just that nobody complained.
  EXPECT_EQ(form.ClientWidth(), 300);
}

// A bad colour or an unreadable picture stops the load there; the box shows why, the program
// keeps running and the menu button is still set.
TEST_F(SkinLoadTest, ABadValueStopsTheLoadWithItsMessage) {
  SavePicture("Graphics/Skin/body.bmp", 4, 4, qRgb(1, 1, 1));
  // The hex escape ends before the P, which is not a hex digit, so the file starts with byte 0x89
  // and then "PNG".
  WriteFile("Graphics/Skin/screen.png", "\x89PNG broken");
  WriteFile("Graphics/Skin/screen.wmf", "metafile");
  const struct {
    bool full_screen;
    const char* config;
    const char* error;  // a picture's message begins with the file's path
    // True where the failing value comes after Image1 in the load, false where a colour, backdrop
    // or logo stops it earlier.
    bool body_loaded;
  } cases[] = {
      {true, "[Fullscreen]\nBgColor=black\n", "'black' is not a valid integer value", false},
      {false, "[VideoMode]\nTranspColor=\n", "'' is not a valid integer value", false},
      {false, "[Image2]\nFilename=screen.png\n", "screen.png: Unable to read image data", true},
      {true, "[Image2]\nFilename=screen.wmf\n",
       "screen.wmf: Invalid metafile: the file is too short for a metafile header", true},
      {true, "[Fullscreen]\nBackdropDir=Graphics\\Skin\nBackdropFile=screen.png\n",
       "screen.png: Unable to read image data", false},
      {true, "[Fullscreen]\nBackdropDir=Graphics\\Skin\nLogoFile=screen.wmf\n",
       "screen.wmf: Invalid metafile: the file is too short for a metafile header", false},
  };
  for (const auto& c : cases) {
    // Each case gets its own environment and form, so no messages or pictures carry over. Only the
    // program folder is shared with the fixture.
    test::TestEnv env2;
    env2.desktop.screen = {1024, 768};
    env2.host.data = sys::DataFolders::Single(env.ProgramDir());
    TForm1 fresh(env2.host);
    // The case's text stands before Image1 in the file, yet a broken Image2 still leaves Image1
    // loaded: sections are read by number, not in file order.
    WriteConfig(std::string(c.config) +
                "[Image1]\nFilename=body.bmp\nLeft=5\n[Image3]\nLeft=7\nWidth=1\n");
    fresh.Vid_Fullscreen = c.full_screen;
    fresh.Gfx_Load_Skin();
    // Picture errors carry the full path of the file, colour errors only the message.
    const std::string error = std::string_view(c.error).starts_with("screen.")
                                  ? env.ProgramDir() + "Graphics/Skin/" + c.error
                                  : c.error;
    EXPECT_EQ(env2.desktop.calls, std::vector<std::string>{"Error:" + error})
        << "config=" << c.config;
    EXPECT_FALSE(env2.desktop.ended) << "config=" << c.config;
    EXPECT_EQ(!fresh.im_background.GetPicture().Empty(), c.body_loaded) << "config=" << c.config;
    // Loaded, the body lies at 5 in a window and at 5 + 230 = 235 in full screen. Otherwise it
    // keeps its designed 0.
    EXPECT_EQ(fresh.im_background.Left(), c.body_loaded ? 5 + (c.full_screen ? 230 : 0) : 0)
        << "config=" << c.config;
    // Image3 follows every failing step, so its Left=7 is never applied and the designed place
    // remains.
    EXPECT_EQ(fresh.btn_game_a_down.Bounds(), SkinDesign()[3].rect) << "config=" << c.config;
    EXPECT_EQ(fresh.btn_game_menu_top.Visible(), c.full_screen) << "config=" << c.config;
  }
}

// The shipped backdrop cut to 2,000 bytes: the JPEG reader would make up the rest of it.
TEST_F(SkinLoadTest, ABackdropCutShortStopsTheLoadNamingTheFile) {
  QFile shipped(QString::fromStdString(test::SourceDir() + "/data/Graphics/Backdrops/desk.jpg"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  WriteFile("Graphics/Backdrops/desk.jpg", shipped.read(2000).toStdString());
  WriteConfig("[Fullscreen]\nBackdropFile=desk.jpg\n");
  Load(true);
  // An ASSERT, because the lines below index the first call.
  ASSERT_EQ(env.desktop.calls.size(), 1u);
  EXPECT_TRUE(env.desktop.calls[0].starts_with("Error:")) << env.desktop.calls[0];
  // The JPEG library treats a short file as a mere warning and fills in the rest, so this message
  // shows that the loader turns the warning into an error.
  EXPECT_NE(env.desktop.calls[0].find("desk.jpg: Premature end of JPEG file"), std::string::npos)
      << env.desktop.calls[0];
  EXPECT_FALSE(env.desktop.ended);
  EXPECT_FALSE(form.im_backdrop.Visible());
}

}  // namespace
}  // namespace morvik
