#include "startup/start_pictures.h"

#include <optional>
#include <string>

#include "face/skin_pictures.h"
#include "shell/design_pictures.h"
#include "system/ini_reader.h"
#include "system/paths.h"

namespace startup {

namespace {

void AddDesign(std::vector<PictureRequest>& requests, std::initializer_list<const char*> files) {
  for (const char* file : files) requests.push_back({morvik::DesignPicturePath(file)});
}

}  // namespace

StartPictures::StartPictures(PicturePrefetch& prefetch, const sys::DataFolders& data,
                             bool full_screen)
    : prefetch_(prefetch) {
  std::vector<PictureRequest> early;
  // In the order of creation: the main window (its game menu button, then the skin), the about
  // window, the manual window's buttons (its pages wait for its first showing), the start window.
  AddDesign(early, {"game_menu.png"});
  const std::string config = data.Find("Config.ini");
  std::optional<sys::IniFile> ini;
  if (sys::FileExists(config)) ini = sys::IniFile::Open(config);
  // The windows' own pictures and the skin's JPEG and PNG ones are read at once,
  // the others once the toolkit is up. The backdrop is kept as its file's bytes, as the main
  // window keeps it.
  if (ini) {
    const morvik::skin::SkinPictures::Paths skin =
        morvik::skin::SkinPictures(*ini, data).All(full_screen);
    const std::string& backdrop = skin.backdrop;
    for (std::string& path : skin.InOrder()) {
      const pictures::Keep keep =
          path == backdrop ? pictures::Keep::kFileBytes : pictures::Keep::kPixels;
      (pictures::ReadableWithoutToolkit(path) ? early : with_toolkit_)
          .push_back({std::move(path), keep});
    }
  }
  AddDesign(early,
            {"portrait.png", "manual_close_down.png", "manual_close_up.png", "manual_left_down.png",
             "manual_left_up.png", "manual_right_down.png", "manual_right_up.png"});
  AddDesign(early, {"splash_background.png", "splash_box.png", "btn_play.png",
                    "btn_play_disabled.png", "btn_donate.png"});
  prefetch_.Start(std::move(early), [](const PictureRequest& request) {
    if (request.path.starts_with(":/"))
      return morvik::ReadDesignPictureWithoutToolkit(request.path);
    return pictures::ReadPictureWithoutToolkit(request.path, request.keep);
  });
}

void StartPictures::WithToolkit() {
  prefetch_.Start(std::move(with_toolkit_),
                  [](const PictureRequest& request) -> std::optional<pictures::PictureResult> {
                    if (request.path.starts_with(":/")) {
                      return morvik::ReadDesignPicture(request.path);
                    }
                    return pictures::ReadPicture(request.path, request.keep);
                  });
  with_toolkit_.clear();
}

}  // namespace startup
