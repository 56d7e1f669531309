#pragma once
// The manual's eight pages, one subject each, in the order the viewer shows them: playing, the
// buttons and keys, the watch, the high scores, the menus, skins, sound and the program's files.

#include <QImage>

#include "default_skin.h"

namespace window_art {

QImage DrawHowToPlayPage(const DefaultSkin& skin);   // 1
QImage DrawButtonsPage(const DefaultSkin& skin);     // 2
QImage DrawWatchPage(const DefaultSkin& skin);       // 3
QImage DrawHighScoresPage(const DefaultSkin& skin);  // 4
QImage DrawMenusPage();                              // 5
QImage DrawSkinsPage();                              // 6
QImage DrawSoundPage();                              // 7
QImage DrawProgramFilesPage();                       // 8

}  // namespace window_art
