// Opening regular files for reading, never blocking on a FIFO or a device.
#include "platform/common/regular_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"

namespace tavorin {

namespace platform {

int open_regular_file(const std::string& path, struct stat& status) {
  finish_file_writes_to(path);  // a file still being replaced is read as it will be
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int flags = -1;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (flags = fcntl(fd, F_GETFL)) < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int open_regular_file(const std::string& path) {
  struct stat status;
  return open_regular_file(path, status);
}

}  // namespace platform

}  // namespace tavorin
