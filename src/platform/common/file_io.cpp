// Reading whole files and replacing files atomically.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/files.h"

namespace platform {

namespace {

constexpr uintptr_t kLine = 64;

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

mode_t new_file_mode() {
  static const mode_t mode = [] {
    mode_t mask = umask(022);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

}  // namespace

FilePieces::~FilePieces() {
  if (fd_ >= 0) close(fd_);
}

// Only regular files: a folder or a FIFO of the script's name is not a file to read.
bool FilePieces::open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return false;
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  size_ = static_cast<size_t>(st.st_size);
  offset_ = 0;
  if (!storage_) storage_ = std::make_unique<char[]>(kPieceSize + 2 * kLine);
  return true;
}

// Block copies (the kernel's into the buffer, and memcpy's out of it) are several times
// slower on some processors when source and destination differ in their low six
// address bits by 1 to 31, and full speed at 0 or 32 to 63. The file's bytes lie in
// page-aligned memory, so the piece's place in the buffer decides both differences:
// their sum is fixed by the file offset and the destination, and one place always
// makes both fast.
bool FilePieces::next(std::string_view& piece, const void* copy_to) {
  auto low_bits = [](uintptr_t address) { return address & (kLine - 1); };
  char* line_start = storage_.get() + (kLine - low_bits(reinterpret_cast<uintptr_t>(storage_.get())));
  uintptr_t file_bits = low_bits(offset_);
  uintptr_t total = copy_to ? low_bits(reinterpret_cast<uintptr_t>(copy_to) - offset_) : 0;
  uintptr_t read_difference = total == 0 || total >= kLine / 2 ? total : kLine / 2;
  char* at = line_start + low_bits(file_bits + read_difference);
  for (;;) {
    ssize_t n = read(fd_, at, kPieceSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    offset_ += static_cast<size_t>(n);
    piece = std::string_view(at, static_cast<size_t>(n));
    return true;
  }
}

bool read_whole_file(const std::string& path, std::string& out) {
  FilePieces file;
  if (!file.open(path)) return false;
  out.clear();
  out.reserve(file.size());
  std::string_view piece;
  for (;;) {
    if (!file.next(piece)) return false;
    if (piece.empty()) return true;
    out.append(piece);
  }
}

// A crash or a full disk in the middle of the write leaves the old file as it was.
bool write_file_atomic(const std::string& path, std::string_view data) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  fchmod(fd, stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : new_file_mode());
  bool ok = write_all(fd, data) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

}  // namespace platform
