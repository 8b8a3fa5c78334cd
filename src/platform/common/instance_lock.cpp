// The single-instance lock: one flock'ed file per game folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/game_identity.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

int lock_fd = -1;

struct LockFolder {
  int fd = -1;
  std::string path;
  std::string problem;  // why there is none
};

std::string temp_base() {
  const char* base = std::getenv("TMPDIR");
  return base && base[0] ? base : "/tmp";
}

// The user's own folder for locks in the shared temporary directory. Another user could
// have made it first, or put a link there: only a real folder (not followed through a
// link) of ours, with mode 0700, is used.
LockFolder open_private_lock_folder() {
  LockFolder folder;
  folder.path = temp_base() + "/tavorin-locks-" + std::to_string(getuid());
  bool made = mkdir(folder.path.c_str(), 0700) == 0;
  folder.fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder.fd < 0) {
    folder.problem = std::strerror(errno);
    return folder;
  }
  if (made) fchmod(folder.fd, 0700);  // whatever the umask took away
  struct stat st;
  if (fstat(folder.fd, &st) != 0 || st.st_uid != getuid() || (st.st_mode & 07777) != 0700) {
    folder.problem = "it is not a folder of this user's with mode 0700";
    close(folder.fd);
    folder.fd = -1;
  }
  return folder;
}

// XDG_RUNTIME_DIR is private to the user already.
LockFolder open_lock_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/') return open_private_lock_folder();
  LockFolder folder;
  folder.path = runtime;
  folder.fd = open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd < 0) return open_private_lock_folder();
  return folder;
}

}  // namespace

bool acquire_instance_lock(const std::string& game_folder) {
  if (lock_fd >= 0) return true;
  std::string name = "tavorin-" + game_id_for(game_folder) + ".lock";
  LockFolder folder = open_lock_folder();
  int fd = -1;
  if (folder.fd >= 0) {
    fd = openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) folder.problem = std::strerror(errno);
    close(folder.fd);
  }
  if (fd < 0) {
    // Without a lock file the check cannot be made; starting beats refusing forever.
    std::fprintf(stderr, "tavorin: cannot create the lock %s/%s: %s\n", folder.path.c_str(),
                 name.c_str(), folder.problem.c_str());
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lock_fd = fd;
  return true;
}

void release_instance_lock() {
  if (lock_fd < 0) return;
  close(lock_fd);
  lock_fd = -1;
}

}  // namespace platform

}  // namespace tavorin
