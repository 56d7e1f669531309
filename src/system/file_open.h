#pragma once
// Opens a file for the toolkit's readers by its path as the system's bytes. A path is handed to
// the system as it is, never through text: a folder named in bytes that are not UTF-8 would not
// survive the way to text and back, and the file would not be found.

#include <QFile>
#include <string>

namespace platform {

// Opens `path` for reading into `file` (closed with it); false, with the system's reason in
// `error` ("No such file or directory", "Is a directory"), when it cannot be read.
bool OpenForReading(const std::string& path, QFile& file, std::string& error);

}  // namespace platform
