// Files read a piece at a time through one small buffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/files.h"

namespace platform {

namespace {

constexpr uintptr_t kLine = 64;

uintptr_t low_bits(uintptr_t address) { return address & (kLine - 1); }

ssize_t read_retrying(int fd, char* into, size_t size) {
  for (;;) {
    ssize_t n = read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

// The kernel's block copy into the buffer is several times slower on some processors
// when source and destination differ in their low six address bits by 1 to 31. The
// file's bytes lie in page-aligned memory, so each piece goes where its address has the
// low bits of its file offset.
struct FilePieces::Buffer {
  std::unique_ptr<char[]> storage = std::make_unique<char[]>(kPieceSize + 2 * kLine);

  ssize_t read_at(int fd, size_t file_offset, std::string_view& piece) {
    char* line_start = storage.get() + (kLine - low_bits(reinterpret_cast<uintptr_t>(storage.get())));
    char* at = line_start + low_bits(file_offset);
    ssize_t n = read_retrying(fd, at, kPieceSize);
    if (n >= 0) piece = std::string_view(at, static_cast<size_t>(n));
    return n;
  }
};

FilePieces::FilePieces() = default;

FilePieces::~FilePieces() { close_file(); }

void FilePieces::close_file() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

// Only regular files: a folder or a FIFO of the script's name is not a file to read.
bool FilePieces::open(const std::string& path) {
  close_file();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return false;
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close_file();
    return false;
  }
  size_ = static_cast<size_t>(st.st_size);
  offset_ = 0;
  if (!buffer_) buffer_ = std::make_unique<Buffer>();
  return true;
}

bool FilePieces::next(std::string_view& piece) {
  if (buffer_->read_at(fd_, offset_, piece) < 0) return false;
  offset_ += piece.size();
  return true;
}

}  // namespace platform
