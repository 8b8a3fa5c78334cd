// A small screen, clean scene state, and pictures written as BMP files for the scene
// and effect tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "interaction/input.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "shell/app.h"

namespace tavorin {

namespace scene_test {

using Colour = uint32_t;  // 0xRRGGBB
using Painter = std::function<Colour(int x, int y)>;

inline Colour pixel(const Surface& s, int x, int y) {
  const uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
  return (Colour(p[2]) << 16) | (Colour(p[1]) << 8) | p[0];
}

// A 24-bit BMP of w × h pixels, (x, y) counted from the top.
inline void write_bmp(const std::string& path, int w, int h, const Painter& paint) {
  std::ofstream(path, std::ios::binary)
      << platform::bmp24_file(w, h, paint, platform::kNoOptionalFields);
}

inline Painter solid(Colour c) {
  return [c](int, int) { return c; };
}

// An alpha picture of one colour: the colour half on the left, its mask (0 = opaque)
// on the right.
inline Painter alpha_solid(Colour c, int colour_width, uint8_t mask) {
  return [=](int x, int) { return x < colour_width ? c : Colour(mask) * 0x010101; };
}

// The virtual clock moves by a tenth of a millisecond at every look at the queue, so
// the tests that went before may leave it inside a millisecond; timing tests start on
// the first tenth of one, where their counts of whole milliseconds are exact.
inline void align_clock_to_a_millisecond() {
  const uint32_t start = platform::now_ms();
  platform::Message ignored;
  while (platform::now_ms() == start) platform::peek_message(ignored, false);
}

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    use_screen(640, 480);
    align_clock_to_a_millisecond();
  }

  void use_screen(int width, int height) {
    program.ScreenWidth = width;
    program.ScreenHeight = height;
    std::string ignored;
    platform::create_window(width, height, ignored);
    folder_ = std::filesystem::temp_directory_path() /
              ("tavorin_scene_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    platform::enter_game_folder(folder_.string(), ignored);  // pictures are looked for here
    picture_pass_defaults();
    create_screen_surfaces();
    for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface,
                       &screen.WorkSurface, &screen.TextLayerSurface})
      if (s->dib.width != width || s->dib.height != height) surface_create(*s, width, height, 24);
    scene_pass_defaults();
    scene_run_reset();
    if (screen.BackgroundSurface.dib.width != width)
      surface_create(screen.BackgroundSurface, width, height, 24);
    input.skip_mode = 0;
    screen.DirtyRect = {};
  }

  void TearDown() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder_);
  }

  std::string picture(const std::string& name, int w, int h, const Painter& paint) {
    write_bmp(name, w, h, paint);
    return name;
  }

  void fill(Surface& s, const Painter& paint) {
    for (int y = 0; y < s.dib.height; ++y)
      for (int x = 0; x < s.dib.width; ++x) {
        Colour c = paint(x, y);
        uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
        p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
      }
  }

  Colour scene_at(int x, int y) { return pixel(screen.SceneSurface, x, y); }
  Colour display_at(int x, int y) { return pixel(screen.DisplaySurface, x, y); }

  std::filesystem::path folder_;
};

// Runs `body`, which must end the run with a script error; returns the trace line of
// that error (UTF-8), so that tests can look for the title and the message.
inline std::string error_of(const std::function<void()>& body) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("tavorin_scene_trace_" + std::to_string(::getpid())))
                         .string();
  std::string error;
  platform::open_trace(path, error);
  bool ended = false;
  try {
    body();
  } catch (const ProgramExit& e) {
    ended = e.status == 1;
  }
  platform::close_trace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  if (!ended) return "(no script error)";
  std::string all = text.str();
  size_t at = all.find("\"ev\":\"error\"");
  return at == std::string::npos ? "(no error event)" : all.substr(at, all.find('\n', at) - at);
}

}  // namespace scene_test

}  // namespace tavorin
