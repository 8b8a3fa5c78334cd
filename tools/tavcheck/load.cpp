// The script as the engine loads it, with a loading error caught as a finding.
#include "engine/errors.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"
#include "tavcheck.h"

namespace tavorin {

std::string to_utf8(const std::string& sjis) { return platform::sjis_to_utf8(sjis); }

bool load_game_script(Findings& findings) {
  if (!game_has_script()) return false;
  catch_script_errors = true;
  try {
    load_script();
  } catch (const CaughtScriptError& e) {
    findings.folder(Severity::Error, "", "the script cannot be loaded: " + to_utf8(e.message));
    return false;
  }
  return true;
}

}  // namespace tavorin
