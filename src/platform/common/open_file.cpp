// Files opened for reading or writing, a chunk at a time.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/common/regular_files.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

// The source is left with -1, so each descriptor has one owner and is closed once.
OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this test, a self-assignment would close its own file.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() { close(); }

bool OpenFile::open_for_reading(const std::string& path, uint64_t position) {
  close();
  // off_t is signed: a larger position would turn negative in the lseek below.
  if (position > uint64_t(INT64_MAX)) return false;
  fd_ = open_regular_file(path);
  if (fd_ < 0) return false;
  if (lseek(fd_, off_t(position), SEEK_SET) < 0) {
    close();
    return false;
  }
  return true;
}

// O_EXCL with O_CREAT never follows a symbolic link: a link of that name, even one
// that leads nowhere, makes the call fail.
bool OpenFile::create_new(const std::string& path) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

// Short reads are continued, so a result below `size` means the end of the file or an error, which
// look the same here.
size_t OpenFile::read(void* into, size_t size) {
  if (fd_ < 0) return 0;
  auto* at = static_cast<char*>(into);
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd_, at + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  return got;
}

// On false, part of the data may already be in the file.
bool OpenFile::write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  auto* from = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd_, from, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    from += n;
    size -= size_t(n);
  }
  return true;
}

bool OpenFile::close() {
  if (fd_ < 0) return false;
  // The descriptor is forgotten before the call, so a close that fails is not tried again on a
  // number that may have been reused.
  int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0;
}

// An empty file gives 0, and one that cannot be opened gives -1.
int64_t file_length(const std::string& path) {
  struct stat status;
  int fd = open_regular_file(path, status);
  if (fd < 0) return -1;
  ::close(fd);
  return int64_t(status.st_size);
}

}  // namespace platform

}  // namespace tavorin
