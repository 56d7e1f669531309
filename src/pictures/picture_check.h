#pragma once
// Checks that the data of a bitmap, PNG or icon file is whole before its reader sees it: the
// readers fill what is missing from a file cut short and show it as a whole picture. Only what
// the file's own headers promise is checked; data the headers do not describe well enough is
// left to the reader, which refuses it on its own.

#include <QByteArray>
#include <string>
#include <string_view>

namespace pictures {

// What is wrong with the data, or "" when nothing is. `format` is the reader's name ("bmp",
// "png", "ico"); other formats are not checked here.
std::string CheckPictureData(std::string_view format, const QByteArray& bytes);

}  // namespace pictures
