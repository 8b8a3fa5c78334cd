// What the command line asked for, kept for start-up and the menu settings.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace tavorin {

enum class StartMode { Saved, Window, FullScreen };

struct StartOptions {
  bool headless = false;
  platform::HeadlessOptions headless_options;
  std::string trace_file;
  std::string text_out_file;  // --text-out: each finished page's text, one a line
  std::string game_dir = ".";
  bool game_dir_given = false;
  StartMode start_mode = StartMode::Saved;
  std::optional<int> scale;  // --scale, as platform/display.h counts it
};
extern StartOptions start_options;

}  // namespace tavorin
