#pragma once
// A window's X background holding the picture it is about to show. Between a client's drawing
// and the server's own changes to a window (its first map, a resize the window manager makes)
// a compositor shows what the window holds at that moment: with no background that is black,
// or the old picture at the top-left corner. With the new picture as the window's background,
// and its contents forgotten on a resize, the server itself fills the window with that picture
// in the very request that maps or resizes it; the toolkit's own paint then draws the same.
// The picture is put back to none (and the contents kept on a resize, as the toolkit has them)
// once the window has painted, which frees the server's copy of it.

class QImage;
class QWindow;

namespace qt {

// Gives the window's native window the picture (in device pixels, as large as the window will
// be) as its background. Nothing happens off X11 or for a window of another depth than 24 or 32.
void ShowPictureUntilPainted(QWindow& window, const QImage& picture);
// Takes the background away again.
void ForgetPicture(QWindow& window);

}  // namespace qt
