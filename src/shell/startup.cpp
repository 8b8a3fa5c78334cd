// The program's outer frame: the start-up checks, the temporary folder, the main
// window, and the one place every way out of the program ends.
#include <cstdio>
#include <optional>

#include "engine/commands.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "platform/text_out.h"
#include "resource/resource.h"
#include "shell/app.h"
#include "shell/exit_status.h"
#include "shell/lifecycle.h"
#include "shell/main_menu.h"
#include "shell/options.h"
#include "shell/text_out_menu.h"
#include "shell/window_proc.h"
#include "shell/window_scale.h"

namespace tavorin {

using platform::own_text;

AppContext app;
ShellState shell;
StartOptions start_options;

namespace {

int refuse_start(const char* message) {
  platform::message_box(own_text("起動エラー"), own_text(message), platform::BoxButtons::Ok,
                        platform::BoxIcon::Error);
  return kStartupRefused;
}

[[noreturn]] void time_limit_reached() { destroy_main_window(kTimeLimitReached); }

// Started on the desktop without a game folder (from the desktop's menu, say) where no
// game is: the player picks the game's folder. No choice ends the program quietly.
std::optional<int> ask_for_the_game_folder() {
  if (start_options.game_dir_given || start_options.headless || game_has_script())
    return std::nullopt;
  auto folder = platform::choose_folder_dialog(own_text("ゲームのフォルダを選んでください"));
  if (!folder) return kNormalEnd;
  std::string error;
  if (platform::enter_game_folder(*folder, error)) return std::nullopt;
  std::fprintf(stderr, "tavorin: cannot open the game folder %s: %s\n", folder->c_str(),
               error.c_str());
  return kBadCommandLine;
}

// Everything from the backend to the first engine pass. Returns an exit status when
// the program cannot start; run_engine itself never returns.
int start_up() {
  // Noted from here on, a stop signal is acted on at the first message pump of the engine.
  platform::catch_stop_signals(end_on_stop_signal);
  std::string error;
  platform::BackendKind kind =
      start_options.headless ? platform::BackendKind::Headless : platform::BackendKind::Gtk;
  if (!platform::start_backend(kind, start_options.headless_options, error)) {
    std::fprintf(stderr, "tavorin: %s\n", error.c_str());
    return kind == platform::BackendKind::Headless ? kBadCommandLine : kStartupRefused;
  }
  if (!platform::enter_game_folder(start_options.game_dir, error)) {
    std::fprintf(stderr, "tavorin: cannot open the game folder %s: %s\n",
                 start_options.game_dir.c_str(), error.c_str());
    return kBadCommandLine;
  }
  if (std::optional<int> status = ask_for_the_game_folder()) return *status;
  if (!platform::acquire_instance_lock(platform::game_folder()))
    return refuse_start(platform::translatable("同時に二つ実行しないでください"));
  int depth = platform::screen_colour_depth();
  if (depth == 1 || depth == 4 || depth == 8) {
    platform::release_instance_lock();
    return refuse_start(
        platform::translatable("このプログラムの実行にはハイカラー以上の環境が必要です。"));
  }
  if (!platform::make_temp_folder(error)) {
    platform::release_instance_lock();
    platform::message_box(own_text("起動エラー"), platform::utf8_to_sjis(error),
                          platform::BoxButtons::Ok, platform::BoxIcon::Error);
    return kStartupRefused;
  }
  platform::set_time_limit_handler(time_limit_reached);
  connect_layers();
  create_main_window();
  run_engine();
  return 0;
}

}  // namespace

void create_main_window() {
  app = AppContext{};
  std::string error;
  platform::set_window_proc(window_proc);
  if (!platform::create_window(program.ScreenWidth, program.ScreenHeight, error)) {
    std::fprintf(stderr, "tavorin: cannot create the window: %s\n", error.c_str());
    destroy_main_window(kStartupRefused);
  }
  app.menu = build_default_menu();
  platform::set_window_menu(app.menu);
  apply_start_scale();
  apply_text_out_settings();
  platform::set_window_title("");
}

int run_program() {
  if (!start_options.trace_file.empty()) {
    std::string error;
    if (!platform::open_trace(start_options.trace_file, error)) {
      std::fprintf(stderr, "tavorin: cannot write the trace %s: %s\n",
                   start_options.trace_file.c_str(), error.c_str());
      return kBadCommandLine;
    }
  }
  if (!start_options.text_out_file.empty()) {
    std::string error;
    if (!platform::open_text_out(start_options.text_out_file, error)) {
      std::fprintf(stderr, "tavorin: %s\n", error.c_str());
      platform::close_trace();
      return kBadCommandLine;
    }
  }
  int status = run_to_exit(start_up);
  // Files handed to the writer thread on any road out reach the disk before the exit.
  platform::stop_file_writer();
  // Plug-in libraries stay loaded across engine passes and go with the program.
  free_plugin_libraries();
  // A backstop for exits that did not pass through the shutdown sequence.
  platform::remove_temp_folder();
  platform::release_instance_lock();
  platform::TraceEvent("exit").num("code", status);
  platform::stop_backend();
  platform::close_text_out();
  platform::close_trace();
  return status;
}

}  // namespace tavorin
