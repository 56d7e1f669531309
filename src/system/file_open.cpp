/*
 * Opens the descriptor with the system call, checks it, then hands it to the QFile, which closes
 * it from then on.
 */
#include "system/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool OpenForReading(const std::string& path, QFile& file, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // A read-only open succeeds on a directory, so that is tested here; errno is saved before close
  // can change it.
  const int reason = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (reason != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(fd);
    error = reason != 0 ? std::strerror(reason) : file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace platform
