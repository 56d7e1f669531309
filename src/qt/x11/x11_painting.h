#pragma once
// How this process paints on an X server. Qt's default puts every repaint through a shared-
// memory image, which waits for the server to answer before the next: three wake-ups of the
// process for each repaint where plain image requests need one. The unit repaints a few small
// rectangles a second (the colon, a row of items), so the plain requests are the cheaper path
// by far; the first full paint of a window is the only large one.
// The choice is Qt's own environment variable, read when the application connects to the
// display: set here for this process unless the user set it (or MORVIK_X11_SHM=1 asks to keep
// shared memory), and taken away again once connected, so that a program started from this one
// (a document's viewer) makes its own choice.

namespace qt {

class X11PaintingChoice {
 public:
  // Before the application is created.
  X11PaintingChoice();
  // Once the application is created and connected.
  void Connected();

 private:
  bool set_ = false;
};

}  // namespace qt
