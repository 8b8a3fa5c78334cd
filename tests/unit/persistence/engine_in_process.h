// The engine in the test's own process, headless, on a scratch game folder with a small
// script loaded and every layer at its start values: for the tests that look at the
// engine's state itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_layer.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "graphics/graphics_layer.h"
#include "graphics/surface.h"
#include "interaction/interaction_layer.h"
#include "persistence/persistence_layer.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "shell/lifecycle.h"
#include "shell/window_proc.h"
#include "text/text_layer.h"

namespace tavorin {

class EngineInProcessTest : public testing::Test {
 protected:
  void SetUp() override { start("*define\ngame\n*start\nend\n"); }

  void start(const std::string& script_text) {
    static const bool connected = (connect_layers(), true);
    (void)connected;
    std::string error;
    platform::start_backend(platform::BackendKind::Headless, {}, error);
    platform::set_window_proc(window_proc);
    ASSERT_TRUE(platform::enter_game_folder(folder_.path(), error)) << error;
    program.ScreenWidth = 640;
    program.ScreenHeight = 480;
    engine_pass_defaults();
    graphics_pass_defaults();
    text_pass_defaults();
    interaction_pass_defaults();
    persistence_pass_defaults();
    load_script_from_text(script_text);
    build_label_table();
    create_screen_surfaces();
    graphics_run_reset();
    text_run_reset();
    interaction_run_reset();
  }

  const ScratchFolder& folder() const { return folder_; }

 private:
  ScratchFolder folder_;
};

}  // namespace tavorin
