// Fuzz target: any bytes as a script file are loaded, their header applied and their
// labels indexed; the result is a normal image or a script error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/errors.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "shell/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (platform::init_for_tests(), true);
  (void)ready;
  reset_script_image();
  shell.ScreenWidth = 640;
  shell.ScreenHeight = 480;
  try {
    load_script_from_text(std::string_view(reinterpret_cast<const char*>(data), size));
    build_label_table();
    for (const LabelEntry& label : script.LabelTable)
      if (find_label(label.name) < 0 || label.position > script.ScriptLength) __builtin_trap();
  } catch (const ProgramExit&) {
  }
  return 0;
}
