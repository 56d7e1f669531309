// Loading the skin into the main window, windowed or full screen, and the toggle between the
// two layouts. Every load reads Config.ini afresh, so edits to it apply at the next toggle.

#include <cmath>

#include "face/skin_pictures.h"
#include "face/skin_values.h"
#include "face/unit_skin.h"
#include "pictures/picture_batch.h"
#include "pictures/picture_reader.h"
#include "shell/tform1.h"
#include "skin/zoom_steps.h"
#include "system/ini_reader.h"
#include "system/paths.h"
#include "system/window_placement.h"

namespace morvik {

namespace {

using face::FromFile;

// A length of the screen in design pixels at a scale; a hair of rounding must not lose a pixel.
int DesignPixels(int screen_px, double scale) {
  return static_cast<int>(std::floor(screen_px / scale + 1e-6));
}

// The client size; the backdrop always covers the whole client area.
void SetClientSize(TForm1& form, int width_px, int height_px) {
  form.SetClientHeight(height_px);
  form.SetClientWidth(width_px);
  form.im_backdrop.SetBounds({0, 0, width_px, height_px});
}

// One load of an opened skin file into the main window, in the order the layout needs: the game
// size, then the layout's own values (which fix the offsets), then the 85 controls. A bad colour
// or a picture that exists but cannot be read stops it there; its text comes back to be shown.
class SkinLoad {
 public:
  SkinLoad(TForm1& form, const sys::IniFile& ini)
      : form_(form), ini_(ini), files_(ini, form.host.data) {}

  std::string Run() {
    // Every picture this load will read is decoded at once, side by side; the steps below take
    // them in their own order. The backdrop, drawn at the size of the screen, is kept as its
    // file's bytes rather than as its full-size pixels.
    paths_ = files_.All(form_.Vid_Fullscreen);
    pictures::PictureBatch batch(form_.host.workers, form_.host.read_ahead, paths_.InOrder(),
                                 {paths_.backdrop});
    batch_ = &batch;
    // Windowed, the unit's size is the window's, kept within the bound of the screens attached
    // (the zoom steps then keep the zoomed window within the screen too). Full screen, the
    // window is the screen's and the unit's size only places it.
    const sys::ScreenSize bound = skin::WindowBound(form_.host.desktop.LargestScreen());
    const auto [width, height] = form_.Vid_Fullscreen
                                     ? face::GameSize(ini_)
                                     : face::GameSize(ini_, bound.width_px, bound.height_px);
    SetClientSize(form_, width, height);
    form_.Gfx_Game_Rect = {0, 0, form_.ClientWidth(), form_.ClientHeight()};
    if (std::string error = form_.Vid_Fullscreen ? FullScreen() : Windowed(); !error.empty()) {
      return error;
    }
    for (int n = 1; n <= 85; ++n) {
      if (std::string error = PlaceControl(n); !error.empty()) return error;
    }
    return {};
  }

 private:
  std::string FullScreen() {
    if (const std::string& path = paths_.backdrop; !path.empty()) {
      const pictures::PictureResult read = batch_->Take(path);
      if (!read.Ok()) return read.error;
      form_.im_backdrop.SetPicture(FromFile(read, path));
      form_.im_backdrop.SetStretch(ini_.ReadInteger("Fullscreen", "BackdropStretch", 0) != 0);
      form_.im_backdrop.SetVisible(true);
    }

    const skin::ColourValue bg =
        skin::ParseColour(ini_.ReadString("Fullscreen", "BgColor", "$00000000"));
    if (!bg.error.empty()) return bg.error;
    form_.SetColor(bg.colour);
    form_.SetTransparentColor(false);

    // The window covers the screen in its own pixels; only the unit is drawn at the zoom. At a
    // zoom the screen holds fewer design pixels: the unit is placed in those, so its centring
    // and its offsets scale with it.
    const forms::Rect& screen = form_.layout_screen.geometry;
    const double zoom = form_.Vid_Zoom_Scale();
    form_.SetScale(1.0);
    form_.SetInnerZoom(zoom);
    const int screen_w = DesignPixels(screen.width, zoom);
    const int screen_h = DesignPixels(screen.height, zoom);
    offset_x_ = skin::GameOffset(ini_.ReadString("Fullscreen", "GameOffsetX", "Center"), screen_w,
                                 form_.ClientWidth());
    offset_y_ = skin::GameOffset(ini_.ReadString("Fullscreen", "GameOffsetY", "Center"), screen_h,
                                 form_.ClientHeight());
    form_.Gfx_Game_Rect = {offset_x_, offset_y_, form_.ClientWidth(), form_.ClientHeight()};
    SetClientSize(form_, screen.width, screen.height);
    form_.SetFullScreenState(true);

    if (const std::string& path = paths_.logo; !path.empty()) {
      const pictures::PictureResult read = batch_->Take(path);
      if (!read.Ok()) return read.error;
      PlaceLogo(FromFile(read, path));
    }
    return {};
  }

  void PlaceLogo(const forms::Picture& picture) {
    forms::Image& logo = form_.im_backdrop_logo;
    logo.SetPicture(picture);
    logo.SetWidth(picture.Width());
    logo.SetHeight(picture.Height());
    logo.SetVisible(true);
    const int position = ini_.ReadInteger("Fullscreen", "LogoPosition", 1);
    // At the designed size the logo goes where the skin puts it, over the unit or not: the skin's
    // author laid the two out together. Only a zoom, which grows the unit, moves it clear.
    if (form_.InnerZoom() <= 1.0) {
      if (position >= 0 && position <= 3) {
        logo.SetBounds(skin::LogoRect(position, logo.Width(), logo.Height(), form_.ClientWidth(),
                                      form_.ClientHeight()));
      }
      return;
    }
    // The unit as it lies on the screen, at the zoom.
    const forms::Rect unit = form_.Zoomed(form_.Gfx_Game_Rect);
    if (position < 0 || position > 3) {
      // Any other value leaves the logo where it was, unless the unit now lies over it.
      if (logo.Bounds().Overlaps(unit)) logo.SetVisible(false);
      return;
    }
    // The logo never lies under the unit: it takes the nearest corner clear of it, or none.
    const int corner = skin::LogoCorner(position, logo.Width(), logo.Height(), form_.ClientWidth(),
                                        form_.ClientHeight(), unit);
    if (corner < 0) {
      logo.SetVisible(false);
      return;
    }
    logo.SetBounds(skin::LogoRect(corner, logo.Width(), logo.Height(), form_.ClientWidth(),
                                  form_.ClientHeight()));
  }

  std::string Windowed() {
    const skin::ColourValue key =
        skin::ParseColour(ini_.ReadString("VideoMode", "TranspColor", "$00ff00ff"));
    if (!key.error.empty()) return key.error;
    form_.SetColor(key.colour);
    form_.SetTransparentColorValue(key.colour);
    form_.SetTransparentColor(true);
    form_.SetFullScreenState(false);
    form_.SetInnerZoom(1.0);
    form_.SetScale(form_.Vid_Zoom_Scale());
    form_.im_backdrop.SetVisible(false);
    form_.im_backdrop_logo.SetVisible(false);
    return {};
  }

  std::string PlaceControl(int n) {
    face::SegmentLook look;
    const std::string& path = paths_.controls[static_cast<size_t>(n)];
    if (std::string error =
            face::ReadSegmentLook(ini_, path, *batch_, n, offset_x_, offset_y_, look);
        !error.empty()) {
      return error;
    }
    forms::Image& control = *form_.Gfx_Skin_Table[n];
    if (look.named) control.SetPicture(look.picture);
    control.SetBounds(look.place);
    return {};
  }

  TForm1& form_;
  const sys::IniFile& ini_;
  skin::SkinPictures files_;
  skin::SkinPictures::Paths paths_;          // found when the load starts
  pictures::PictureBatch* batch_ = nullptr;  // during Run
  int offset_x_ = 0;
  int offset_y_ = 0;
};

}  // namespace

void TForm1::Gfx_Load_Skin() {
  const std::string config = host.data.Find("Config.ini");
  if (!sys::FileExists(config)) {
    host.desktop.MessageBox(face::kConfigMissing, sys::MessageIcon::kError);
    host.desktop.EndProgram();
  } else {
    // The file is read once, here, and released when the load ends, also when it stops early;
    // the controls not reached by then keep what they had.
    const sys::IniFile ini = sys::IniFile::Open(config);
    if (const std::string error = SkinLoad(*this, ini).Run(); !error.empty()) {
      host.desktop.MessageBox(error, sys::MessageIcon::kError);
    }
  }

  btn_game_menu_top.SetVisible(Vid_Fullscreen);
  btn_game_menu_background.SetVisible(Vid_Fullscreen);
  btn_game_menu_background.SetWidth(36);
  btn_game_menu_background.SetHeight(32);
}

void TForm1::pm_10_fullscreenClick() {
  Vid_Fullscreen = !Vid_Fullscreen;
  pm_10_fullscreen.checked = Vid_Fullscreen;
  Vid_Game_Menu_Open = false;
  Vid_Display_Game_Menu();
  // Stored before the reload, so the next start opens in the new layout even if the load fails.
  if (Settings) Settings->WriteBool("FullscreenMode", Vid_Fullscreen);

  // The new layout is for the screen the unit is on now, before it goes off the screen.
  layout_screen = sys::ScreenOf(*this, host.desktop);
  const sys::ScreenSize screen = host.desktop.Screen();
  SetTop(-screen.height_px);
  SetLeft(-screen.width_px);
  Gfx_Load_Skin();
  sys::CentreOnScreen(*this, layout_screen);
  Opt_Apply_On_Top();
}

}  // namespace morvik
