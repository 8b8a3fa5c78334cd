// Fuzz target: a statement's operands read dry in the form of any command, over any
// bytes; the reading ends in a finding or none, never a crash or a hang, and leaves
// ScriptPos inside the image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/command_index.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/operand_forms.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"

namespace tavorin {

// The first two bytes choose the command; the rest is the text after its name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (platform::init_for_tests(), true);
  (void)ready;
  if (size < 2) return 0;
  const char* form = operand_form((data[0] | data[1] << 8) % kCommandCount);
  if (form[0] == '!') return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  reset_script_image();
  reset_variables();
  reset_interpreter();
  catch_script_errors = true;
  try {
    load_script_from_text(text);
    read_operands_dry(form);
  } catch (const CaughtScriptError&) {  // the loader's own errors
  }
  if (script.ScriptPos < 0 || script.ScriptPos > static_cast<int>(script.ScriptImage.size()))
    std::abort();
  return 0;
}

}  // namespace tavorin
