// One first load of a game's script in a fresh process, or, as its floor, one read() of
// the script file into fresh memory. Prints the milliseconds the work took and the
// process's peak memory in kB, for bench/run-all to pair the two.
//   first_load engine GAME_DIR     load_script and build_label_table, once
//   first_load read FILE           open, read() into new storage, close
// TAVORIN_PLAIN_PATHS=1 loads on the plain paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "platform/platform.h"

namespace {

// The high-water mark of this program's own memory. The peak that getrusage gives counts
// the memory of the process that started it too (the copy made by fork, before exec),
// which for bench/run-all, holding the 20 MB script it wrote, is more than the load's.
long peak_kb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kb;
}

// Reads the whole file with read() into storage the process never had before.
bool read_file(const char* path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  size_t size = static_cast<size_t>(info.st_size);
  std::unique_ptr<char[]> bytes(new char[size + 1]);
  size_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, bytes.get() + done, size - done);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  volatile char last = bytes[done ? done - 1 : 0];
  (void)last;
  return done == size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_load engine GAME_DIR | first_load read FILE\n");
    return 2;
  }
  bool engine = std::strcmp(argv[1], "engine") == 0;
  tavorin::plain_paths = tavorin::platform::plain_paths_requested();
  std::string reason;
  if (engine && !tavorin::platform::enter_game_folder(argv[2], reason)) {
    std::fprintf(stderr, "first_load: %s\n", reason.c_str());
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  size_t labels = 0;
  if (engine) {
    tavorin::load_script();
    tavorin::build_label_table();
    labels = tavorin::script.LabelTable.size();
  } else if (!read_file(argv[2])) {
    std::fprintf(stderr, "first_load: cannot read %s\n", argv[2]);
    return 1;
  }
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %ld %zu\n", ms, peak_kb(), labels);
  return 0;
}
