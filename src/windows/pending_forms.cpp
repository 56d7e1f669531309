// Placeholder definitions until these windows are built; each is replaced by the real one.

#include "input/keys_form.h"
#include "skin/manual_form.h"
#include "windows/about_form.h"
#include "windows/splash_form.h"

namespace morvik {

TSplashForm::TSplashForm(Host& h, TForm1& main) : forms::Form("SplashForm"), host(h), Form1(main) {}
void TSplashForm::FormCreate() {}
TAboutForm::TAboutForm(Host& h, TForm1& main) : forms::Form("AboutForm"), host(h), Form1(main) {}
void TAboutForm::FormCreate() {}
TKeysForm::TKeysForm(Host& h, TForm1& main) : forms::Form("KeysForm"), host(h), Form1(main) {}
void TKeysForm::FormCreate() {}
TManualForm::TManualForm(Host& h, TForm1& main) : forms::Form("ManualForm"), host(h), Form1(main) {}
void TManualForm::FormCreate() {}

}  // namespace morvik
