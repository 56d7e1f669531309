// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "shell/tform1.h"

namespace morvik {

void TForm1::Gfx_Load_Skin() {}
void TForm1::pm_10_fullscreenClick() {}

}  // namespace morvik
