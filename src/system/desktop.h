#pragma once
// Everything that leaves the program goes through this interface: the screens, modal
// message boxes, opening documents and addresses with the desktop's default handler, the beep,
// the application title and the end of the program. The Qt front end implements it; tests
// install a recorder of their own.

#include <string>

#include "forms/types.h"

namespace sys {

struct ScreenSize {
  int width_px = 1024;
  int height_px = 768;
};

// One screen of the desktop, in desktop coordinates (a second screen need not start at 0, 0).
struct ScreenArea {
  forms::Rect geometry;   // the whole screen, which a full-screen window covers
  forms::Rect available;  // the part free of panels and docks, where windows are centred
  bool operator==(const ScreenArea&) const = default;
};

enum class MessageIcon { kError, kInformation };

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // The size of the primary screen.
  virtual ScreenSize Screen() const = 0;
  // The largest width and the largest height of the screens attached, each of any screen; no
  // window a skin sizes needs to be larger.
  virtual ScreenSize LargestScreen() const { return Screen(); }
  // The screen that shows the middle of `window`, or the primary screen when none does.
  virtual ScreenArea ScreenAt(const forms::Rect& window) const = 0;
  // A modal box with one OK button; returns when the user has dismissed it.
  virtual void MessageBox(const std::string& text, MessageIcon icon) = 0;
  // Opens a local file with the desktop's default handler; never through a command line.
  virtual void OpenDocument(const std::string& path) = 0;
  // Opens an address with the default handler; only http, https and mailto are opened, and
  // mailto only as AddressToOpen gives it.
  virtual void OpenAddress(const std::string& address) = 0;
  virtual void Beep() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Asks the event loop to stop; the program ends once the current handler returns.
  virtual void EndProgram() = 0;
  // False where the window system places and stacks every window itself (Wayland): a window
  // can then neither be put at a place nor be kept above the others.
  virtual bool PlacesWindows() const { return true; }
};

// True for the address schemes the program hands to the desktop at all.
bool IsOpenableAddress(const std::string& address);

// What the desktop is given for an address: "" when it is not openable, a mail address with
// only its "subject" and "body" fields (others, such as "attach" or "cc", would let a settings
// file make the mail program attach local files or write to others), anything else unchanged.
std::string AddressToOpen(const std::string& address);

}  // namespace sys
