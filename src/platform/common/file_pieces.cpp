// Files read a piece at a time through one small buffer.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/common/regular_files.h"
#include "platform/files.h"

namespace tavorin {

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

// Block copies (the kernel's into a buffer, and memcpy's out of it) are several times
// slower on some processors when source and destination differ in their low six
// address bits by 1 to 31, and full speed at 0 or 32 to 63. The file's bytes lie in
// page-aligned memory, so the piece's place in the buffer decides both differences:
// their sum is fixed by the file offset and the destination (`difference`, the low bits
// of destination minus file offset), and one place always makes both fast.
struct FilePieces::Buffer {
  std::unique_ptr<char[]> storage = std::make_unique<char[]>(kPieceSize + 2 * kLine);

  ssize_t read_at(int fd, size_t file_offset, uintptr_t difference, std::string_view& piece) {
    char* line_start =
        storage.get() + (kLine - low_bits(reinterpret_cast<uintptr_t>(storage.get())));
    uintptr_t read_difference = difference == 0 || difference >= kLine / 2 ? difference : kLine / 2;
    char* at = line_start + low_bits(file_offset + read_difference);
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
  struct stat st;
  fd_ = open_regular_file(path, st);
  if (fd_ < 0) return false;
  size_ = static_cast<size_t>(st.st_size);
  offset_ = 0;
  if (!buffer_) buffer_ = std::make_unique<Buffer>();
  return true;
}

bool FilePieces::next(std::string_view& piece, const void* copy_to) {
  uintptr_t difference = copy_to ? low_bits(reinterpret_cast<uintptr_t>(copy_to) - offset_) : 0;
  if (buffer_->read_at(fd_, offset_, difference, piece) < 0) return false;
  offset_ += piece.size();
  return true;
}

}  // namespace platform

}  // namespace tavorin
