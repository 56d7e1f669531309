#pragma once
// The splash window.

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"

namespace morvik {

class TForm1;

class TSplashForm : public forms::Form {
 public:
  TSplashForm(Host& host, TForm1& main);
  void FormCreate();

  Host& host;
  TForm1& Form1;
};

}  // namespace morvik
