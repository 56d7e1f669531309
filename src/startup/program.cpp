#include "startup/program.h"

namespace morvik {

Program::Program(Host& host) {
  form1_ = std::make_unique<TForm1>(host);
  form1_->FormCreate();
  about_ = std::make_unique<TAboutForm>(host, *form1_);
  form1_->AboutForm = about_.get();
  about_->FormCreate();
  keys_ = std::make_unique<TKeysForm>(host, *form1_);
  form1_->KeysForm = keys_.get();
  keys_->FormCreate();
  manual_ = std::make_unique<TManualForm>(host, *form1_);
  form1_->ManualForm = manual_.get();
  manual_->FormCreate();
  splash_ = std::make_unique<TSplashForm>(host, *form1_);
  form1_->SplashForm = splash_.get();
  splash_->FormCreate();
}

// The windows go in the reverse order of their making; the main window, which the others refer
// to, goes last.
Program::~Program() {
  splash_.reset();
  manual_.reset();
  keys_.reset();
  about_.reset();
  form1_.reset();
}

}  // namespace morvik
