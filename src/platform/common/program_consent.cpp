// Whether a game may start programs: the run's permission, the player's answer, and
// where that answer is kept for the game.
#include <string>
#include <string_view>

#include "platform/common/backend.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/language.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

namespace {

// Only the two whole lines count: a script can empty or remove the settings file
// (filecreate, fileremove) but never fill it, so the most it can do is have the player
// asked again.
constexpr const char* kSettingKey = "programs";

enum class Remembered { Nothing, Yes, No };

Remembered remembered_answer() {
  std::string value = game_setting(kSettingKey);
  if (value == "yes") return Remembered::Yes;
  if (value == "no") return Remembered::No;
  return Remembered::Nothing;
}

void remember(bool allowed) { remember_game_setting(kSettingKey, allowed ? "yes" : "no"); }

constexpr const char* kOpensDocument =
    translatable("このゲームが次のファイルを開こうとしています。");
constexpr const char* kStartsProgram =
    translatable("このゲームが次のプログラムを起動しようとしています。");
constexpr const char* kAllowQuestion =
    translatable("許可しますか？\n（この答えはこのゲームについて記憶され、次からは尋ねません）");

bool ask_player(std::string_view command, const std::string& target) {
  const char* what = command == "shell" ? kOpensDocument : kStartsProgram;
  std::string text = own_text(what) + "\n\n" + target + "\n\n" + own_text(kAllowQuestion);
  return message_box(own_text("プログラムの起動"), text, BoxButtons::YesNo, BoxIcon::Question) ==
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
