// What the language asks of the layers above it. Each layer fills in its own entries at
// start-up (connect_layers); until then every entry does nothing and answers no, so the
// engine also runs alone.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

struct EngineHooks {
  // The interpreter loop, before a statement.
  bool (*traps_armed)() = [] { return false; };      // a click or timer trap is set
  void (*check_traps)() = [] {};                     // it may jump to a trap's label
  bool (*text_page_empty)() = [] { return false; };  // the text cursor is at the page's start
  // What a save will write: the state at the start of the pass whose snapshot was noted
  // (interp.snapshot_position); it clears interp.snapshot_pending.
  void (*settle_snapshot)() = [] {};
  void (*unread_text_reached)() = [] {};  // kidoku mode: skip mode ends
  // The statements that are no commands: a text line, and the wait a right-click
  // subroutine interrupted, shown again after its `return`.
  void (*print_text_line)() = [] {};
  void (*repeat_interrupted_wait)() = [] {};
  // The voice shortcuts of a command name (v…, dv…, mv…); false when it is none.
  bool (*play_voice_shortcut)(std::string_view name) = [](std::string_view) { return false; };
  // The name logs that `fchk` and `lchk` test.
  void (*record_label)(const std::string& name) = [](const std::string&) {};
  void (*record_file)(const std::string& name) = [](const std::string&) {};
  bool (*file_log_contains)(const std::string& name) = [](const std::string&) { return false; };
  bool (*label_log_contains)(const std::string& name) = [](const std::string&) { return false; };
  // A script error: the save it may make first, what stops before its box is shown
  // (the layer plug-ins) and what stops after it (everything audible).
  void (*save_for_error)() = [] {};
  void (*before_error_box)() = [] {};
  void (*after_error_box)() = [] {};
  // The CD drive setting, which `testfunc` shows.
  std::string (*cd_drive)() = [] { return std::string(); };
};
extern EngineHooks engine_hooks;

}  // namespace tavorin
