#pragma once
// The about window.

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"

namespace morvik {

class TForm1;

class TAboutForm : public forms::Form {
 public:
  TAboutForm(Host& host, TForm1& main);
  void FormCreate();

  Host& host;
  TForm1& Form1;
};

}  // namespace morvik
