// Placeholder definitions until this window is built; each is replaced by the real one.

#include "windows/about_form.h"

namespace morvik {

TAboutForm::TAboutForm(Host& h, TForm1& main) : forms::Form("AboutForm"), host(h), Form1(main) {}
void TAboutForm::FormCreate() {}

}  // namespace morvik
