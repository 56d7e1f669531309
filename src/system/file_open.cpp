#include "system/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sys {

namespace {

constexpr const char* kNotRegular = "not a regular file";

// The reason a file of this kind is not read, or null for a regular file.
const char* Refusal(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return nullptr;
  return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : kNotRegular;
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& error) {
  // A look before opening keeps a device from being opened at all (opening some does something),
  // and the look at what was opened catches a file swapped in between. Opening without waiting
  // keeps a FIFO swapped in between from holding the program until a writer comes.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (const char* refusal = Refusal(info)) {
    error = refusal;
    return -1;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  const char* refusal = fstat(fd, &info) != 0 ? std::strerror(errno) : Refusal(info);
  if (refusal != nullptr) {
    error = refusal;
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool OpenForReading(const std::string& path, QFile& file, std::string& error) {
  const int fd = OpenRegularFile(path, error);
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(fd);
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

bool ReadRegularFile(const std::string& path, int64_t max_bytes, Oversize oversize,
                     QByteArray& bytes, std::string& error) {
  const int fd = OpenRegularFile(path, error);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    close(fd);
    return false;
  }
  if (info.st_size > max_bytes && oversize == Oversize::kRefuse) {
    error = "the file is too large (over " + std::to_string(max_bytes >> 20) + " MB)";
    close(fd);
    return false;
  }
  // Read to the size the file had, or to the bound; a file that grew meanwhile is not followed.
  bytes.resize(static_cast<qsizetype>(std::min<int64_t>(info.st_size, max_bytes)));
  qsizetype filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      close(fd);
      bytes.clear();
      return false;
    }
    if (got == 0) break;  // cut short while it was read
    filled += got;
  }
  close(fd);
  bytes.truncate(filled);
  return true;
}

}  // namespace sys
