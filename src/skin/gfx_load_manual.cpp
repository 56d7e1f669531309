// The manual's part of the skin: section [Manual] of Config.ini gives the folder of the eight
// page pictures (1.bmp to 8.bmp) and the window's client size. The section is read when the
// window is made; the pages are read on its first opening. Without Config.ini every value
// takes its default, with no message: the main window's loader already reports a missing file.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "face/skin_pictures.h"
#include "face/skin_values.h"
#include "pictures/picture_batch.h"
#include "pictures/picture_reader.h"
#include "skin/manual_form.h"
#include "system/desktop.h"
#include "system/ini_reader.h"
#include "system/paths.h"

namespace morvik {

namespace {

// A size that a hand-edited skin gives as 0 or negative would leave no window; it becomes this.
// One larger than the screens attached is brought down to their bound (skin::WindowBound).
constexpr int kMinSide_px = 1;

}  // namespace

void TManualForm::Gfx_Load_Manual() {
  const sys::IniFile ini = sys::IniFile::Open(host.data.Find("Config.ini"));
  const sys::ScreenSize bound = skin::WindowBound(host.desktop.LargestScreen());
  SetClientHeight(
      std::clamp(ini.ReadInteger("Manual", "ManualHeight", 270), kMinSide_px, bound.height_px));
  SetClientWidth(
      std::clamp(ini.ReadInteger("Manual", "ManualWidth", 415), kMinSide_px, bound.width_px));
  const forms::Rect client{0, 0, ClientWidth(), ClientHeight()};
  im_page_top.SetBounds(client);
  sh_page_top.SetBounds(client);

  for (int k = 1; k <= kManualPageCount; ++k) pages[k]->SetBounds(client);
  // The pages themselves wait for the window's first opening: most runs never open it.
  page_paths_ = skin::ManualPagePaths(ini, host.data);
}

void TManualForm::LoadPages() {
  if (page_paths_.empty()) return;
  const std::vector<std::string> page_paths = std::exchange(page_paths_, {});
  // The pages are decoded side by side and taken in page order.
  std::vector<std::string> existing;
  for (const std::string& path : page_paths) {
    if (sys::FileExists(path)) existing.push_back(path);
  }
  pictures::PictureBatch batch(host.workers, host.read_ahead, std::move(existing));
  for (int k = 1; k <= kManualPageCount; ++k) {
    const std::string& path = page_paths[static_cast<size_t>(k - 1)];
    if (!sys::FileExists(path)) {
      pages[k]->SetPicture(forms::MissingPicture());
      continue;
    }
    pictures::PictureResult read = batch.Take(path);
    if (!read.Ok()) {
      // A damaged page ends the loading here: it and the pages after it stay empty, and the
      // viewer shows what it has.
      host.desktop.MessageBox(read.error, sys::MessageIcon::kError);
      return;
    }
    pages[k]->SetPicture(read.picture);
  }
}

}  // namespace morvik
