// Placeholder definitions until this window is built; each is replaced by the real one.

#include "windows/splash_form.h"

namespace morvik {

TSplashForm::TSplashForm(Host& h, TForm1& main) : forms::Form("SplashForm"), host(h), Form1(main) {}
void TSplashForm::FormCreate() {}

}  // namespace morvik
