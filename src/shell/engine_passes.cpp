// The engine passes: the one-time set-up, the outer loop that rebuilds the engine after
// every definereset, and the reset that starts every run at *start.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/control_flow.h"
#include "engine/engine_layer.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/random.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "graphics/graphics_layer.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "interaction/interaction_layer.h"
#include "persistence/persistence.h"
#include "persistence/persistence_layer.h"
#include "platform/platform.h"
#include "resource/resource_layer.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/main_menu.h"
#include "shell/options.h"
#include "shell/window_proc.h"
#include "sound/sound.h"
#include "sound/sound_layer.h"
#include "text/lookback.h"
#include "text/text_layer.h"

namespace tavorin {

namespace {

// config.txt holds one keyword; what lies beyond its first 64 KiB is not read.
constexpr size_t kConfigBytesRead = 64 * 1024;

void set_every_default() {
  engine_pass_defaults();
  resource_pass_defaults();
  graphics_pass_defaults();
  text_pass_defaults();
  sound_pass_defaults();
  interaction_pass_defaults();
  persistence_pass_defaults();
  shell_pass_defaults();
}

void reset_every_run_state() {
  engine_run_reset();
  graphics_run_reset();
  text_run_reset();
  sound_run_reset();
  interaction_run_reset();
  persistence_run_reset();
}

// The command line's --fullscreen or --window wins over the saved setting.
void apply_start_mode() {
  if (start_options.start_mode == StartMode::FullScreen)
    platform::post_message(platform::WM_COMMAND, CMD_FULLSCREEN);
  else if (start_options.start_mode == StartMode::Window)
    platform::post_message(platform::WM_COMMAND, CMD_WINDOW);
}

void run_one_engine_pass() {
  read_envdata_save_folder();
  interp.UserCommands.clear();
  set_every_default();
  seed_random(platform::pass_random_seed());
  stop_all_media(true);

  int old_width = program.ScreenWidth, old_height = program.ScreenHeight;
  load_script();
  if (program.ScreenWidth != old_width || program.ScreenHeight != old_height)
    platform::set_client_size(program.ScreenWidth, program.ScreenHeight);

  create_screen_surfaces();
  clear_local_variables();
  load_global_variables();

  fill_font_menu();
  if (program.engine_pass > 1 && !shell.menu_removed) platform::set_window_menu(app.menu);

  program.restart_requested = false;
  program.reset_requested = false;  // a live reload's: it ended the last pass
  script.LabelTable.clear();
  build_label_table();
  run_script(1);

  load_name_logs();
  load_lookback_buttons();
  apply_envdata([](const std::string& face) { return font_list_position(face) + 1; });
  if (program.engine_pass == 1) apply_start_mode();

  platform::show_window(true);
  platform::update_window();
  platform::sleep_ms(500);
  platform::set_timer(1, 10);

  do {
    reset_run_state();
    platform::sleep_ms(5);
    run_script(0);
  } while (!program.restart_requested);

  if (!platform::is_fullscreen() && !platform::live_reload_pending()) {
    platform::show_window(false);
    platform::update_window();
  }
}

}  // namespace

void read_config_txt() {
  auto path = platform::resolve_path("config.txt");
  if (!path) return;
  std::string text;
  platform::read_whole_file(*path, text, kConfigBytesRead);  // what could be read counts
  text.resize(std::min(text.find('\x1a'), text.size()));     // read as text: 0x1A ends it
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line =
        std::string_view(text).substr(start, std::min<size_t>(end - start, 255));
    if (line.substr(0, 9) == "cdfadeoff") set_cd_fade_off(true);
    start = end + 1;
  }
}

void run_engine() {
  read_config_txt();
  if (platform::file_exists("trace.862")) program.debug_mode = true;
  program.restart_requested = false;
  for (;;) {
    ++program.engine_pass;
    run_one_engine_pass();
  }
}

void reset_run_state() {
  SoundFadeTimes kept = fades;
  fades.cd_fadeout_ms = 0;
  fades.bgm_fadeout_ms = 0;
  stop_all_media(true);
  fades.cd_fadeout_ms = kept.cd_fadeout_ms;
  fades.bgm_fadeout_ms = kept.bgm_fadeout_ms;

  start_audio_thread();
  close_cd_device();
  reset_every_run_state();
  jump_to_label("start");
}

// The menu_removed flag outlives the pass: the next pass asks whether the last one removed the
// menu.
void shell_pass_defaults() { window_pass_defaults(); }

}  // namespace tavorin
