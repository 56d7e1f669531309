// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "shell/tform1.h"

namespace morvik {

void TForm1::Timer_ClockTimer() {}
void TForm1::Timer_AlarmTimer() {}
void TForm1::Timer_DateTimer() {}

}  // namespace morvik
