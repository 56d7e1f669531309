// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "shell/tform1.h"

namespace morvik {

void TForm1::Inp_Set_Hints() {}
void TForm1::FormKeyDown(uint16_t&, forms::ShiftState) {}
void TForm1::FormKeyUp(uint16_t&, forms::ShiftState) {}
void TForm1::im_backgroundMouseDown(forms::MouseButton, forms::ShiftState, int, int) {}
void TForm1::im_backgroundMouseMove(forms::ShiftState, int, int) {}
void TForm1::AttachInputHandlers() {}
void TForm1::LoadKeyAssignments() {}

}  // namespace morvik
