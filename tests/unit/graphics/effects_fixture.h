// The screen effect tests: a scene fixture that also starts the screen effects and the
// plug-in host clean, runs command lines as the interpreter would, and records every
// frame shown in the window with the time it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/plugin_host.h"
#include "graphics/scene_operations.h"
#include "graphics/screen_effects.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {

struct Frame {
  uint32_t time;
  std::vector<uint8_t> pixels;  // the window picture, rows bottom-up
  int width, height, stride;
  Colour at(int x, int y) const {
    const uint8_t* p = pixels.data() + static_cast<size_t>(stride) * (height - 1 - y) + 3 * x;
    return Colour(p[2]) << 16 | Colour(p[1]) << 8 | p[0];
  }
};

inline std::vector<Frame>& recorded_frames() {
  static std::vector<Frame> frames;
  return frames;
}

inline void record_frame(const platform::Rect&) {
  platform::PixelView w = platform::window_surface();
  recorded_frames().push_back(
      {platform::now_ms(),
       std::vector<uint8_t>(w.bits, w.bits + static_cast<size_t>(w.stride) * w.height), w.width,
       w.height, w.stride});
}

class EffectsFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    start_clean();
  }
  void TearDown() override {
    platform::set_present_observer(nullptr);
    reset_plugin_host();
    SceneFixture::TearDown();
  }
  void start_clean() {
    screen_effect_pass_defaults();
    reset_plugin_host();
    recorded_frames().clear();
  }

  // Runs one statement (UTF-8, stored as Shift-JIS) as the game run would.
  void run(const std::string& line, int define_phase = 0) {
    load_script_from_text(platform::utf8_to_sjis(line) + "\n");
    script.ScriptPos = 0;
    dispatch_command(read_word(), define_phase);
  }

  void record_frames() {
    recorded_frames().clear();
    platform::set_present_observer(record_frame);
  }
  const std::vector<Frame>& frames() { return recorded_frames(); }

  // The window picture now.
  Colour window_at(int x, int y) {
    platform::PixelView w = platform::window_surface();
    const uint8_t* p = w.row(y) + 3 * x;
    return Colour(p[2]) << 16 | Colour(p[1]) << 8 | p[0];
  }
};

}  // namespace scene_test

}  // namespace tavorin
