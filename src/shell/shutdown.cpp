// Shutdown: the quit question and the order in which everything is stopped, saved and
// removed before the program ends.
#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/plugin_host.h"
#include "interaction/input.h"
#include "persistence/persistence.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/exit_status.h"
#include "shell/lifecycle.h"
#include "shell/movie.h"
#include "sound/sound.h"

namespace tavorin {

using platform::sjis;

namespace {
bool destroying = false;
}

void handle_close_request() {
  platform::kill_timer(1);
  platform::BoxAnswer answer =
      platform::message_box(platform::own_text("終了確認"), platform::own_text("終了しますか？"),
                            platform::BoxButtons::YesNo, platform::BoxIcon::Question);
  if (answer != platform::BoxAnswer::Yes) {
    platform::set_timer(1, 10);
    return;
  }
  program.closing = true;
  finalize_layer_plugins();
  input.skip_mode = false;
  input.automode_on = false;
  platform::release_instance_lock();
  stop_movie();
  destroy_main_window(0);
}

void end_on_stop_signal(int signal) {
  finalize_layer_plugins();
  destroy_main_window(kEndedBySignal + signal);
}

void destroy_main_window(int status) {
  // An error raised by the shutdown itself ends the program at once, with what has
  // been cleaned up so far; run_program removes the temporary folder in any case.
  if (destroying) throw ProgramExit{status == 0 ? 1 : status};
  destroying = true;
  stop_movie();
  stop_audio();
  write_global_files();
  platform::finish_file_writes();  // the files are whole on disk before the program ends
  if (app.menu) {
    platform::set_window_menu(0);
    platform::menu_destroy(app.menu);
    app.menu = 0;
  }
  fades.cd_fadeout_ms = 0;
  fades.bgm_fadeout_ms = 0;
  stop_all_media(true);
  close_wave_player();
  stop_all_channels();
  close_cd_device();
  if (platform::is_fullscreen()) platform::set_fullscreen(false);
  platform::take_dump();
  platform::remove_temp_folder();
  destroying = false;
  throw ProgramExit{status};
}

}  // namespace tavorin
