// Reading whole files, replacing files atomically, what a file's status says, removing
// files, absolute paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/common/regular_files.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {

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

bool read_whole_file(const std::string& path, std::string& out, size_t max_bytes) {
  FilePieces file;
  if (!file.open(path)) return false;
  out.clear();
  out.reserve(std::min(file.size(), max_bytes));
  std::string_view piece;
  while (out.size() < max_bytes) {
    if (!file.next(piece)) return false;
    if (piece.empty()) return true;
    out.append(piece.substr(0, max_bytes - out.size()));
  }
  return true;
}

// A crash or a full disk in the middle of the write leaves the old file as it was.
bool replace_file_now(const std::string& path, std::string_view data) {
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

// A write of the same file still waiting on the writer thread comes first, as it was
// asked for first.
bool write_file_atomic(const std::string& path, std::string_view data) {
  finish_file_writes_to(path);
  return replace_file_now(path, data);
}

std::optional<FileFacts> regular_file_facts(const std::string& path) {
  finish_file_writes_to(path);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileFacts facts;
  facts.size = static_cast<uint64_t>(st.st_size);
  facts.modified_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return facts;
}

bool remove_file(const std::string& path) {
  finish_file_writes_to(path);  // else the writer would make the file again afterwards
  return std::remove(path.c_str()) == 0;
}

// Should the current directory be gone, the path stays as it was given.
std::string absolute_path(const std::string& path) {
  std::error_code failed;
  std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  return failed ? path : absolute.string();
}

}  // namespace platform

}  // namespace tavorin
