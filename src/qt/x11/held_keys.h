#pragma once
// Held keys on X11. The server's auto-repeat sends a release and a press for every repeat, and
// the toolkit tells such a release from a real one only by finding the press already queued,
// which fails when the machine is busy: a held button then reads as let go. With detectable
// auto-repeat turned on for the program's own connection, the server sends repeats as presses
// alone and the one release when the key is let go, however late the program reads its events.

namespace qt {

// Turns detectable auto-repeat on for the application's X connection, where there is one. The
// requests go with the connection's next flush and no answer is waited for: the server takes
// them before any key event the program reads. Where it refuses, the release+press pairs are
// dropped as before.
void HoldKeysWithoutReleasePairs();

}  // namespace qt
