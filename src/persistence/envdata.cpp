// The player's settings file: what the menu bar and the settings dialogs chose, and the
// save folder, read back at the next start.
#include <algorithm>

#include "engine/interpreter.h"
#include "engine/menu_command_ids.h"
#include "interaction/input.h"
#include "persistence/global_files.h"
#include "persistence/persistence.h"
#include "persistence/save_files.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/menu_settings.h"
#include "text/printer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Carries the player's settings between the live state of the sound, text, input and window code
// and a flat run of bytes without tags or lengths. On the way out current_envdata gathers the
// values and envdata_bytes lays them down; on the way back read_envdata takes them apart and
// apply_envdata puts them in force, partly by posting the menu's own commands.
// read_envdata_save_folder uses the folder alone, ahead of the rest. The order of the fields is
// the whole format, so the writer and the reader must change together.
constexpr const char* kEnvdata = "envdata";
constexpr size_t kStringCap = 4096;
constexpr int kAutoSpeedZero = 99999;  // an auto-mode speed of 0 is stored as this
constexpr int kApplyPumps = 100;

// Lowest byte first, whatever the machine's own order: 99999 is 0x1869F and becomes 9F 86 01 00.
// The unsigned copy keeps the shifts well defined for negative values.
void put_int(std::string& out, int value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void put_string(std::string& out, const std::string& text) {
  // A 0 byte ends the field, so text after one inside the string is dropped; otherwise the reader
  // would take the remainder for the next field.
  out.append(text.data(), std::min(text.size(), text.find('\0')));
  out.push_back('\0');
}

// Walks the bytes once, field by field. p_ never passes the end, so the subtraction in next_int
// cannot wrap and reading past the end keeps giving 0 or an empty string. The view does not own
// the bytes, which must outlive the reader.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  // An int cut short by the end of the file counts as missing: 0.
  int next_int() {
    if (bytes_.size() - p_ < 4) {
      p_ = bytes_.size();
      return 0;
    }
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[p_++])) << (8 * k);
    return static_cast<int>(v);
  }
  std::string next_string() {
    size_t end = bytes_.find('\0', p_);
    if (end == std::string_view::npos) end = bytes_.size();
    // The cap shortens what is kept, while p_ still moves past the whole string and its 0 byte, so
    // the next field starts at its right place.
    std::string text(bytes_.substr(p_, std::min(end - p_, kStringCap)));
    p_ = std::min(end + 1, bytes_.size());
    return text;
  }

 private:
  std::string_view bytes_;
  size_t p_ = 0;
};

std::optional<std::string> envdata_file() {
  // Looked up by its bare name, without the save folder: this file is what names that folder.
  auto path = platform::resolve_path(kEnvdata);
  if (!path) return std::nullopt;
  std::string bytes;
  // The file is small; anything beyond a few strings' worth is not read.
  platform::read_whole_file(*path, bytes, 64 * 1024);
  return bytes;
}

// The settings file comes from outside: a save folder that is not inside the game folder
// is refused, as `savedir` refuses it, and the files stay in the game folder.
std::string trusted_save_folder(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty() || platform::is_inside_game_folder(folder)) return folder;
  platform::TraceEvent("refused").utf8("command", "envdata").str("file", folder);
  return std::string();
}

}  // namespace

std::string envdata_bytes(const Envdata& s) {
  std::string out;
  out.reserve(128);
  put_int(out, s.fullscreen);
  put_int(out, s.wave_on);
  put_int(out, s.text_speed);
  put_int(out, s.click_page);
  put_string(out, s.face);
  put_int(out, s.cdda_on);
  put_string(out, s.cd_drive);
  put_int(out, s.voice_attenuation);
  put_int(out, s.se_attenuation);
  put_int(out, s.bgm_attenuation);
  put_int(out, s.kidoku_mode);
  put_int(out, s.bgm_down);
  put_string(out, s.save_folder);
  put_int(out, s.automode_speed);
  return out;
}

// Each field is assigned, so the start values in Envdata do not survive a short file: a missing
// wave_on reads as 0, not 1.
Envdata read_envdata(std::string_view bytes) {
  FieldReader r(bytes);
  Envdata s;
  s.fullscreen = r.next_int();
  s.wave_on = r.next_int();
  s.text_speed = r.next_int();
  s.click_page = r.next_int();
  s.face = r.next_string();
  s.cdda_on = r.next_int();
  s.cd_drive = r.next_string();
  s.voice_attenuation = r.next_int();
  s.se_attenuation = r.next_int();
  s.bgm_attenuation = r.next_int();
  s.kidoku_mode = r.next_int();
  s.bgm_down = r.next_int();
  s.save_folder = r.next_string();
  s.automode_speed = r.next_int();
  return s;
}

Envdata current_envdata() {
  Envdata s;
  s.fullscreen = platform::is_fullscreen() ? 1 : 0;
  s.wave_on = wave_on() ? 1 : 0;
  s.text_speed = printer.menu_speed_index;
  s.click_page = printer.click_page_mode ? 1 : 0;
  s.face = text_settings.chosen_face;
  s.cdda_on = cdda_on() ? 1 : 0;
  s.cd_drive = cd_drive_setting();
  VolumeSetting v = volume_setting();
  s.voice_attenuation = v.voice;
  s.se_attenuation = v.sound_effects;
  // Taken from the base attenuation, not from the VolumeSetting that supplies the two values
  // above.
  s.bgm_attenuation = volumes.bgm_base_attenuation.load();
  s.kidoku_mode = interp.kidoku_mode ? 1 : 0;
  s.bgm_down = volumes.bgm_down_mode.load() ? 1 : 0;
  s.save_folder = save_settings.SaveFolder;
  s.automode_speed = input.automode_time == 0 ? kAutoSpeedZero : input.automode_time;
  return s;
}

// Before anything else of an engine pass, so that the global variables are found in the
// folder an earlier run chose.
void read_envdata_save_folder() {
  if (auto bytes = envdata_file())
    save_settings.SaveFolder = trusted_save_folder(read_envdata(*bytes).save_folder);
}

// font_command turns a face into a menu command; when it is null or gives nothing above 0, no font
// command is posted.
void apply_envdata(int (*font_command)(const std::string& face)) {
  auto bytes = envdata_file();
  if (!bytes) return;
  Envdata s = read_envdata(*bytes);
  cd_drive_setting() = s.cd_drive;
  // Starts from the present setting, and the file's values are held to 0..100: 250 becomes 100.
  VolumeSetting v = volume_setting();
  v.voice = std::clamp(s.voice_attenuation, 0, 100);
  v.sound_effects = std::clamp(s.se_attenuation, 0, 100);
  v.bgm = std::clamp(s.bgm_attenuation, 0, 100);
  apply_volume_setting(v, true);
  volumes.bgm_down_mode = s.bgm_down != 0;
  audio_watch_changed();
  save_settings.SaveFolder = trusted_save_folder(s.save_folder);
  // 0 is what a file without this field reads as, so it leaves the speed alone; a real 0 arrives
  // as 99999.
  if (s.automode_speed != 0)
    input.automode_time = s.automode_speed == kAutoSpeedZero ? 0 : s.automode_speed;
  set_menu_font_face(s.face);
  text_window.face = s.face;

  using platform::post_message;
  using platform::WM_COMMAND;
  // Switches are posted for one of their two positions, so the other relies on the engine's state
  // at the time. A text speed outside 0..2 posts nothing.
  if (s.fullscreen) post_message(WM_COMMAND, CMD_FULLSCREEN);
  if (s.wave_on == 0) post_message(WM_COMMAND, CMD_WAVE_OFF);
  if (s.cdda_on == 0) post_message(WM_COMMAND, CMD_CD_OFF);
  if (s.kidoku_mode == 0) post_message(WM_COMMAND, CMD_KIDOKU_OFF);
  if (s.click_page) post_message(WM_COMMAND, CMD_CLICK_PAGE);
  if (s.text_speed == 0) post_message(WM_COMMAND, CMD_TEXT_SLOW);
  if (s.text_speed == 1) post_message(WM_COMMAND, CMD_TEXT_MIDDLE);
  if (s.text_speed == 2) post_message(WM_COMMAND, CMD_TEXT_FAST);
  if (s.face != default_font_face()) {
    int command = font_command ? font_command(s.face) : -1;
    if (command > 0) post_message(WM_COMMAND, static_cast<uintptr_t>(command));
  } else {
    post_message(WM_COMMAND, CMD_FONT_DEFAULT);
  }
  // Posting merely queues the commands; pumping here lets them take effect before the caller goes
  // on.
  for (int k = 0; k < kApplyPumps; ++k) platform::pump_messages();
}

}  // namespace tavorin
