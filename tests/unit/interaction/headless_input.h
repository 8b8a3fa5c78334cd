// A fixture for the waits: the headless backend fed from an events text, the window
// procedure connected, the trace written to a scratch file and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/program.h"
#include "interaction/input.h"
#include "interaction/interaction_layer.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"

namespace tavorin {

class HeadlessInput : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::init_for_tests();
    platform::set_window_proc(window_proc);
    interaction_pass_defaults();
    program.reset_requested = 0;
    app = AppContext{};
    app.menu = build_default_menu();
    platform::set_window_menu(app.menu);
    std::string error;
    ASSERT_TRUE(platform::open_trace((dir_ / "trace.jsonl").string(), error)) << error;
  }

  void TearDown() override { platform::close_trace(); }

  // Starts the headless backend again, at time 0, with these scripted events.
  void play(const std::string& events) {
    std::ofstream((dir_ / "events").string()) << events;
    platform::HeadlessOptions options;
    options.events_file = (dir_ / "events").string();
    std::string error;
    ASSERT_TRUE(platform::start_backend(platform::BackendKind::Headless, options, error)) << error;
    ASSERT_TRUE(platform::create_window(640, 480, error)) << error;
  }

  // The "result" of the last "waited" event of the trace.
  std::string last_result() {
    platform::close_trace();
    std::ifstream in((dir_ / "trace.jsonl").string());
    std::string line, result;
    while (std::getline(in, line)) {
      if (line.find("\"ev\":\"waited\"") == std::string::npos) continue;
      size_t at = line.find("\"result\":\"");
      if (at == std::string::npos) continue;
      at += 10;
      result = line.substr(at, line.find('"', at) - at);
    }
    std::string error;
    platform::open_trace((dir_ / "trace.jsonl").string(), error);
    return result;
  }

  ScratchFolder scratch_;
  const std::filesystem::path dir_ = scratch_.path();
};

}  // namespace tavorin
