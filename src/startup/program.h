#pragma once
// The program's windows, made in their fixed order: the main window first (its creation runs
// before any other window exists), then the about, key settings, manual and start windows. Each
// window's creation handler runs as it is made; the start window's may already switch the unit
// on. The front end shows them and runs the event loop.

#include <memory>

#include "input/keys_form.h"
#include "shell/host.h"
#include "shell/tform1.h"
#include "skin/manual_form.h"
#include "windows/about_form.h"
#include "windows/splash_form.h"

namespace morvik {

class Program {
 public:
  explicit Program(Host& host);
  ~Program();

  TForm1& Form1() { return *form1_; }
  TAboutForm& AboutForm() { return *about_; }
  TKeysForm& KeysForm() { return *keys_; }
  TManualForm& ManualForm() { return *manual_; }
  TSplashForm& SplashForm() { return *splash_; }

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TAboutForm> about_;
  std::unique_ptr<TKeysForm> keys_;
  std::unique_ptr<TManualForm> manual_;
  std::unique_ptr<TSplashForm> splash_;
};

}  // namespace morvik
