#pragma once
// The keys window.

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"

namespace morvik {

class TForm1;

class TKeysForm : public forms::Form {
 public:
  TKeysForm(Host& host, TForm1& main);
  void FormCreate();

  Host& host;
  TForm1& Form1;
};

}  // namespace morvik
