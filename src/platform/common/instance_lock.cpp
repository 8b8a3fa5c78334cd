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

// XDG_RUNTIME_DIR is private to the user; /tmp is shared, so the name there carries
// the user id and the file is never followed through a link.
std::string lock_path(const std::string& game_folder) {
  std::string name = "tavorin-" + game_id_for(game_folder) + ".lock";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
    return std::string(runtime) + "/" + name;
  return "/tmp/" + std::to_string(getuid()) + "-" + name;
}

}  // namespace

bool acquire_instance_lock(const std::string& game_folder) {
  if (lock_fd >= 0) return true;
  std::string path = lock_path(game_folder);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // Without a lock file the check cannot be made; starting beats refusing forever.
    std::fprintf(stderr, "tavorin: cannot create the lock %s: %s\n", path.c_str(),
                 std::strerror(errno));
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
