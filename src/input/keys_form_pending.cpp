// Placeholder definitions until this window is built; each is replaced by the real one.

#include "input/keys_form.h"

namespace morvik {

TKeysForm::TKeysForm(Host& h, TForm1& main) : forms::Form("KeysForm"), host(h), Form1(main) {}
void TKeysForm::FormCreate() {}

}  // namespace morvik
