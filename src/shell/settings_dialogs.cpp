// The settings dialogs: volumes, text speed, auto-mode speed, the CD drive, and the
// VERSION box (which in debug mode sets a numeric variable instead).
#include "shell/settings_dialogs.h"

#include "engine/program.h"

#include <algorithm>
#include <cstdlib>

#include "engine/variables.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/window_proc.h"
#include "sound/sound.h"
#include "text/menu_settings.h"

namespace tavorin {

using platform::own_text;

namespace {

std::string default_credit() { return std::string("Tavorin ") + TAVORIN_VERSION; }

void show_version_box() {
  const std::string& credit =
      window_state.credit_text.empty() ? default_credit() : window_state.credit_text;
  platform::message_box(own_text("バージョン情報"), window_state.version_text + "\n" + credit,
                        platform::BoxButtons::Ok, platform::BoxIcon::Information);
}

std::optional<long> ask_number(const char* prompt) {
  auto text = platform::input_text_dialog(own_text("文字列入力"), own_text(prompt), "", 255);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(text->c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return value;
}

// Debug mode: the number of a numeric variable and its new value.
void set_variable_from_dialogs() {
  auto number = ask_number(platform::translatable("変数番号"));
  if (!number) return;
  if (*number < 0 || *number >= kVariableCount) {
    platform::message_box(own_text("エラー"), own_text("変数番号は0～4095です。"),
                          platform::BoxButtons::Ok, platform::BoxIcon::Error);
    return;
  }
  auto value = ask_number(platform::translatable("値"));
  if (value) vars.NumVars[*number] = static_cast<int>(*value);
}

}  // namespace

void show_version_or_debug_dialogs() {
  if (program.debug_mode)
    set_variable_from_dialogs();
  else
    show_version_box();
}

void run_volume_dialog() {
  VolumeSetting setting = volume_setting();
  std::vector<platform::Slider> sliders = {
      {own_text("ボイス"), 0, 100, setting.voice, true, true},
      {own_text("効果音"), 0, 100, setting.sound_effects, true, true},
      {own_text("ＢＧＭ"), 0, 100, setting.bgm, !setting.bgm_slider_hidden, true},
  };
  auto values = platform::slider_dialog(
      own_text("ボリュームの設定"), sliders, [&setting](int index, int value) {
        int* fields[] = {&setting.voice, &setting.sound_effects, &setting.bgm};
        if (index < 0 || index > 2) return;
        *fields[index] = value;
        apply_volume_setting(setting, false);
      });
  if (values.size() == 3) setting = {values[0], values[1], values[2], setting.bgm_slider_hidden};
  apply_volume_setting(setting, true);
}

void run_text_speed_dialog() {
  TextSpeedSetting speed = text_speed_setting();
  int position =
      std::clamp(speed.current, std::min(speed.min, speed.max), std::max(speed.min, speed.max));
  auto values = platform::slider_dialog(own_text("文字表示設定"),
                                        {{"", speed.min, speed.max, position, true, false}},
                                        [](int, int value) { set_text_speed_from_dialog(value); });
  if (!values.empty()) set_text_speed_from_dialog(values[0]);
}

void run_auto_speed_dialog() {
  int low = std::min(input.automode_min, input.automode_max),
      high = std::max(input.automode_min, input.automode_max);
  int position = std::clamp(input.automode_time, low, high);
  auto values = platform::slider_dialog(
      own_text("オートモード速度設定"),
      {{"", input.automode_min, input.automode_max, position, true, false}}, [](int, int) {});
  if (!values.empty()) input.automode_time = values[0];
}

void run_cd_drive_dialog() {
  // CD tracks are files of the game, not discs: the one choice is the default, and the
  // drive the settings hold is kept as it is. OK plays the current track again.
  auto chosen = platform::list_dialog(own_text("ＣＤドライブ選択"), {own_text("デフォルト")}, 0);
  if (chosen && *chosen == 0) restart_cd_track();
}

}  // namespace tavorin
