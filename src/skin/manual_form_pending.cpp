// Placeholder definitions until this window is built; each is replaced by the real one.

#include "skin/manual_form.h"

namespace morvik {

TManualForm::TManualForm(Host& h, TForm1& main) : forms::Form("ManualForm"), host(h), Form1(main) {}
void TManualForm::FormCreate() {}

}  // namespace morvik
