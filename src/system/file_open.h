#pragma once
// Opens the files the program reads by their path as the system's bytes, never through text: a
// folder named in bytes that are not UTF-8 would not survive the way to text and back, and the
// file would not be found. Only regular files are read, and opening one never waits: a FIFO
// without a writer, a device or a folder at a file's place is refused as it is, without being
// read, since reading a FIFO waits for a writer and a device (/dev/zero) never ends.

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>

namespace sys {

// Opens the regular file at `path` for reading: its descriptor (close-on-exec), or -1 with the
// system's reason in `error` ("No such file or directory", "Is a directory"), or "not a regular
// file" for a FIFO, a device or a socket, which is not opened at all.
int OpenRegularFile(const std::string& path, std::string& error);

// Opens `path` as OpenRegularFile does, into `file` (closed with it); false, with the reason in
// `error`, when it cannot be read.
bool OpenForReading(const std::string& path, QFile& file, std::string& error);

// What a read does with a file larger than its bound.
enum class Oversize {
  kRefuse,    // nothing is read; the error says the file is too large
  kReadStart  // the bound's worth from the start is read, the rest left unread
};

// Reads the regular file at `path` into `bytes`, never more than `max_bytes` of it. False with
// the reason in `error` when it cannot be opened or read, or, with kRefuse, when it is larger
// than `max_bytes` ("the file is too large (over N MB)"). A file that grows while it is read is
// still read only to the bound.
bool ReadRegularFile(const std::string& path, int64_t max_bytes, Oversize oversize,
                     QByteArray& bytes, std::string& error);

}  // namespace sys
