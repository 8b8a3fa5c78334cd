// The --text-out file: finished pages as UTF-8 lines, written so that the game never
// waits for whoever reads them.
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/text_out.h"

namespace tavorin {

namespace platform {

namespace {

// What a slow reader may leave unread before further pages are dropped.
constexpr size_t kPendingLimit = 64 * 1024;

struct TextOutFile {
  bool given = false;
  bool pipe = false;  // a named pipe: opened again when it has (or gets) no reader
  std::string path;
  int fd = -1;
  std::string pending;  // whole lines, and the rest of a line the pipe took in part
};
TextOutFile out;

int open_for_pages(const std::string& path, bool create) {
  int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (create) flags |= O_CREAT | O_TRUNC;
  return ::open(path.c_str(), flags, 0644);
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the program:
// it is held back for the write and taken away unanswered, and the write fails with EPIPE.
ssize_t write_without_sigpipe(int fd, const char* bytes, size_t count) {
  sigset_t pipe_only, before, pending;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_only, &before);
  sigpending(&pending);
  bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t written = ::write(fd, bytes, count);
  int saved = errno;
  if (written < 0 && saved == EPIPE && !already_pending) {
    timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
  return written;
}

void close_fd() {
  if (out.fd >= 0) ::close(out.fd);
  out.fd = -1;
  out.pending.clear();
}

// Writes what the file takes now. A full pipe keeps the rest for the next page; a reader
// that went away (or a file that takes nothing more) drops it.
void drain() {
  while (out.fd >= 0 && !out.pending.empty()) {
    ssize_t n = write_without_sigpipe(out.fd, out.pending.data(), out.pending.size());
    if (n > 0) {
      out.pending.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      close_fd();
    }
  }
}

}  // namespace

bool open_text_out(const std::string& path, std::string& error) {
  close_text_out();
  struct stat st;
  out.pipe = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  out.fd = open_for_pages(path, !out.pipe);
  // A pipe that nobody reads yet cannot be opened for writing without waiting (ENXIO).
  if (out.fd < 0 && !(out.pipe && errno == ENXIO)) {
    error = "cannot write the text-out file " + path + ": " + std::strerror(errno);
    return false;
  }
  out.given = true;
  out.path = path;
  return true;
}

void close_text_out() {
  close_fd();
  out = TextOutFile{};
}

bool text_out_open() { return out.given; }

void write_text_out_page(std::string_view utf8) {
  if (!out.given) return;
  if (out.fd < 0 && out.pipe) out.fd = open_for_pages(out.path, false);
  if (out.fd < 0) return;
  if (out.pending.empty() || out.pending.size() + utf8.size() < kPendingLimit) {
    size_t start = out.pending.size();
    out.pending.append(utf8);
    for (size_t k = start; k < out.pending.size(); ++k)
      if (out.pending[k] == '\n' || out.pending[k] == '\r') out.pending[k] = ' ';
    out.pending += '\n';
  }
  drain();
}

}  // namespace platform

}  // namespace tavorin
