#include "shell/start_pictures.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "shell/design_pictures.h"
#include "skin/skin_pictures.h"
#include "system/data_folders.h"
#include "system/ini_reader.h"
#include "system/paths.h"

namespace morvik {

namespace {

using platform::PictureRequest;

void AddDesign(std::vector<PictureRequest>& requests, std::initializer_list<const char*> files) {
  for (const char* file : files) requests.push_back({DesignPicturePath(file)});
}

// A few threads: they run beside the toolkit's own start, which more of them would slow down.
size_t Threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

}  // namespace

StartPictures::StartPictures(platform::PicturePrefetch& prefetch, const std::string& program_dir)
    : prefetch_(prefetch), plan_(std::make_shared<Plan>()) {
  if (program_dir.empty()) return;
  planned_ = plan_->done.get_future();
  prefetch_.StartPlanned(
      [plan = plan_, program_dir] {
        const platform::DataFolders data = platform::DataFolders::FromEnvironment(program_dir);
        std::vector<PictureRequest> early;
        std::vector<PictureRequest>& paths = plan->others;
        // In the order of creation: the main window (its game menu button, then the skin), the
        // about window, the manual window (its buttons, then its pages), the start window.
        AddDesign(early, {"game_menu.png"});
        const std::string config = data.Find("Config.ini");
        std::optional<platform::IniFile> ini;
        if (platform::FileExists(config)) ini = platform::IniFile::Open(config);
        // The windows' own pictures and the skin's and manual's JPEG, PNG and bitmap ones are
        // read at once, the others once the toolkit is up.
        // The backdrop is kept as its file's bytes, as the main window keeps it.
        if (ini) {
          const skin::SkinPictures::Paths skin = skin::SkinPictures(*ini, data).All(true);
          const std::string& backdrop = skin.backdrop;
          for (std::string& path : skin.InOrder()) {
            const platform::Keep keep =
                path == backdrop ? platform::Keep::kFileBytes : platform::Keep::kPixels;
            (platform::ReadableWithoutToolkit(path) ? early : paths)
                .push_back({std::move(path), keep});
          }
        }
        AddDesign(early, {"portrait.png", "manual_close_down.png", "manual_close_up.png",
                          "manual_left_down.png", "manual_left_up.png", "manual_right_down.png",
                          "manual_right_up.png"});
        if (ini) {
          for (std::string& path : skin::ManualPagePaths(*ini, data)) {
            if (!platform::FileExists(path)) continue;
            (platform::ReadableWithoutToolkit(path) ? early : paths).push_back({std::move(path)});
          }
        }
        AddDesign(early, {"splash_background.png", "splash_box.png", "btn_play.png",
                          "btn_play_disabled.png", "btn_donate.png"});
        plan->done.set_value();
        return early;
      },
      [](const PictureRequest& request) {
        if (request.path.starts_with(":/")) return ReadDesignPictureWithoutToolkit(request.path);
        return platform::ReadPictureWithoutToolkit(request.path, request.keep);
      },
      Threads());
}

void StartPictures::WithToolkit() {
  if (!planned_.valid()) return;
  planned_.wait();
  // The plan is made already; its threads are started from a thread of their own, so that
  // this one goes on at once.
  prefetch_.StartPlanned(
      [others = std::move(plan_->others)] { return others; },
      [](const PictureRequest& request) -> std::optional<platform::PictureResult> {
        if (request.path.starts_with(":/")) return ReadDesignPicture(request.path);
        return platform::ReadPicture(request.path, request.keep);
      },
      Threads());
}

}  // namespace morvik
