#pragma once
// The manual's eight pages, one subject each, in the order the viewer shows them: playing, the
// buttons and keys, the watch, the high scores, the menus, skins, sound and the program's files.

#include <QImage>

namespace window_art {

QImage DrawHowToPlayPage();     // 1
QImage DrawButtonsPage();       // 2
QImage DrawWatchPage();         // 3
QImage DrawHighScoresPage();    // 4
QImage DrawMenusPage();         // 5
QImage DrawSkinsPage();         // 6
QImage DrawSoundPage();         // 7
QImage DrawProgramFilesPage();  // 8

}  // namespace window_art
