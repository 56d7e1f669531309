#pragma once
// The pictures the five windows' creation reads, read ahead while the program starts
// (pictures/picture_prefetch.h), in the order creation reads them. The loads still read
// Config.ini themselves and take each picture in their own order, with their own messages;
// whatever is not read ahead here, or has changed since, they read as before.

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "pictures/picture_prefetch.h"

namespace morvik {

class StartPictures {
 public:
  // Before the application object exists, with the executable's folder: a thread of its own
  // finds the pictures (with the data folders that folder gives), and it and a few more decode
  // those that need no toolkit object: the windows' own pictures and the skin's and manual's
  // JPEG, plain PNG and plain bitmap ones. The main window reads the backdrop and the logo only
  // in the full-screen layout; for the windowed one they are decoded in vain on spare threads
  // and dropped.
  StartPictures(platform::PicturePrefetch& prefetch, const std::string& program_dir);

  // Once the application exists: every other picture (metafiles, other bitmaps, icons), on
  // threads of their own.
  void WithToolkit();

 private:
  // What the planning thread leaves for the second step.
  struct Plan {
    std::vector<platform::PictureRequest> others;
    std::promise<void> done;
  };

  platform::PicturePrefetch& prefetch_;
  std::shared_ptr<Plan> plan_;
  std::future<void> planned_;  // valid once the planning thread was started
};

}  // namespace morvik
