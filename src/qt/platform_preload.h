#pragma once
// The libraries of Qt's X11 platform, loaded while the process still has one thread. Loading a
// library changes the process's memory map several times over, and once the start-up's reading
// threads run, each such change has to stop every processor they run on and wait for it: the
// toolkit's own start then takes a few milliseconds longer. Loaded here first, the toolkit finds
// them in place and maps nothing. Call it first thing in main, before any thread is started.
// Nothing is loaded when the toolkit will not use X11, nor when a library is not found.

namespace qt {

void PreloadX11PlatformLibraries();

}  // namespace qt
