#pragma once
// The pictures the five windows' creation reads, read ahead while the program starts
// (picture_prefetch.h), in the order creation reads them. The loads still read Config.ini
// themselves and take each picture in their own order, with their own messages; whatever is not
// read ahead here, or has changed since, they read as before.

#include <vector>

#include "startup/picture_prefetch.h"
#include "system/data_folders.h"

namespace startup {

class StartPictures {
 public:
  // Before the application object exists: finds the pictures with `data` (on this thread), and
  // has those decoded that need no toolkit object: the windows' own pictures and the skin's JPEG
  // and plain PNG ones. The main window reads the backdrop and the logo only in
  // the full-screen layout, so they are read ahead only when it starts in that one
  // (`full_screen`); a windowed start leaves them to the first change to full screen.
  StartPictures(PicturePrefetch& prefetch, const sys::DataFolders& data, bool full_screen);

  // Once the application exists: every other picture (metafiles, bitmaps, icons, other PNGs).
  void WithToolkit();

 private:
  PicturePrefetch& prefetch_;
  std::vector<PictureRequest> with_toolkit_;
};

}  // namespace startup
