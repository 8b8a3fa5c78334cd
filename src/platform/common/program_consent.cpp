// Whether a game may start programs: the run's permission, the player's answer, and
// where that answer is kept for the game.
#include <string>
#include <string_view>

#include "platform/common/backend.h"
#include "platform/common/game_identity.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

namespace {

constexpr const char* kSettingsFile = "tavorin-settings.ini";
constexpr int64_t kSettingsMaxBytes = 4096;
constexpr std::string_view kAllowedLine = "programs=yes";
constexpr std::string_view kRefusedLine = "programs=no";

enum class Remembered { Nothing, Yes, No };

std::string settings_path() {
  if (game_folder().empty()) return "";
  return data_folder_for(game_folder()) + "/" + kSettingsFile;
}

// The file is outside input, so only a whole line of one of the two forms counts. A
// script can empty or remove a file there (filecreate, fileremove) but never fill it:
// the most it can do is have the player asked again.
Remembered remembered_answer() {
  std::string path = settings_path();
  std::string text;
  int64_t length = path.empty() ? -1 : file_length(path);
  if (length < 0 || length > kSettingsMaxBytes || !read_whole_file(path, text))
    return Remembered::Nothing;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() < rest.size() ? line.size() + 1 : rest.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == kAllowedLine) return Remembered::Yes;
    if (line == kRefusedLine) return Remembered::No;
  }
  return Remembered::Nothing;
}

void remember(bool allowed) {
  std::string path = settings_path();
  if (path.empty() || !make_folders(data_folder_for(game_folder()), 0700)) return;
  write_file_atomic(path, "# Tavorin's own settings for this game\n" +
                              std::string(allowed ? kAllowedLine : kRefusedLine) + "\n");
}

constexpr const char* kOpensDocument = "このゲームが次のファイルを開こうとしています。";
constexpr const char* kStartsProgram = "このゲームが次のプログラムを起動しようとしています。";
constexpr const char* kAllowQuestion =
    "許可しますか？\n（この答えはこのゲームについて記憶され、次からは尋ねません）";

bool ask_player(std::string_view command, const std::string& target) {
  const char* what = command == "shell" ? kOpensDocument : kStartsProgram;
  std::string text = sjis(what) + "\n\n" + target + "\n\n" + sjis(kAllowQuestion);
  return message_box(sjis("プログラムの起動"), text, BoxButtons::YesNo, BoxIcon::Question) ==
         BoxAnswer::Yes;
}

bool permitted(const char* command, const std::string& target) {
  switch (backend().program_permission()) {
    case ProgramPermission::Never:
      return false;
    case ProgramPermission::Always:
      return true;
    case ProgramPermission::Ask:
      break;
  }
  Remembered remembered = remembered_answer();
  if (remembered != Remembered::Nothing) return remembered == Remembered::Yes;
  bool allowed = ask_player(command, target);
  remember(allowed);
  return allowed;
}

}  // namespace

bool may_start_program(const char* command, const std::string& sjis_target) {
  if (permitted(command, sjis_target)) return true;
  TraceEvent("refused").utf8("command", command).str("program", sjis_target);
  return false;
}

}  // namespace platform

}  // namespace tavorin
