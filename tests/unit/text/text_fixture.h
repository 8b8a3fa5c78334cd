// A clean text window on a 640 × 480 screen for the text tests, and a way to read what
// the engine traced (errors, waits).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "persistence/persistence.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "text/printer.h"
#include "text/text_layer.h"
#include "text/text_window.h"

namespace tavorin {

inline std::string sj(const char* utf8) { return platform::sjis(utf8); }

// The trace lines written while `run` runs; a script error that ends the run is caught.
inline std::vector<std::string> traced(const std::function<void()>& run) {
  std::string path = testing::TempDir() + "text_trace_" + std::to_string(getpid()) + ".jsonl";
  std::string error;
  platform::open_trace(path, error);
  try {
    run();
  } catch (const ProgramExit&) {
  }
  platform::close_trace();
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::remove(path.c_str());
  return lines;
}

// The message of the first error the run reported (UTF-8), or "".
inline std::string error_of(const std::function<void()>& run) {
  for (const std::string& line : traced(run)) {
    if (line.find("\"ev\":\"error\"") == std::string::npos) continue;
    size_t at = line.find("\"message\":\"");
    if (at == std::string::npos) return line;
    at += 11;
    return line.substr(at, line.find('"', at) - at);
  }
  return "";
}

inline int count_events(const std::vector<std::string>& lines, const std::string& fragment) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(fragment) != std::string::npos;
  return n;
}

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    program.ScreenWidth = 640;
    program.ScreenHeight = 480;
    create_screen_surfaces();
    scene_pass_defaults();
    text_pass_defaults();
    text_run_reset();
    input = InputState{};
    calls = CallStackState{};
    interp.read_flags.clear();
    text_window.speed = 0;
  }

  // Prints text that ends with '/', so that the cursor stays where the text left it.
  static void print(const std::string& sjis_text) { print_text(sjis_text); }

  static uint8_t coverage_at(int x, int y) { return screen.TextCoverage[(479 - y) * 640 + x]; }
  // Any ink in the cell whose top-left corner is (x, y), w × h.
  static bool ink_in(int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (coverage_at(x + i, y + j)) return true;
    return false;
  }
  static const uint8_t* display_pixel(int x, int y) {
    return screen.DisplaySurface.dib.pixels.data() + row_offset(screen.DisplaySurface.dib, y) +
           3 * x;
  }
};

}  // namespace tavorin
