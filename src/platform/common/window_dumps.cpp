// The dumps of the window picture at every wait for the player.
#include "platform/common/window_dumps.h"

#include <cstdio>

#include "platform/common/window_state.h"
#include "platform/display.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

void dump_window_picture(const std::string& dir, const std::string& format, int& count) {
  if (dir.empty() || window.surface.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "%05d.%s", ++count, format.c_str());
  std::string path = dir + "/" + name;
  std::string error;
  if (!save_window_picture(path, format, error)) {
    std::fprintf(stderr, "tavorin: %s\n", error.c_str());
    return;
  }
  TraceEvent("dump").utf8("file", path);
}

}  // namespace platform

}  // namespace tavorin
