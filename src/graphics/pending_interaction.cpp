// Stand-in for the extended-button strings of spstr, until the buttons exist.
#include "engine/errors.h"
#include "graphics/scene_needs.h"
#include "platform/text_encoding.h"

namespace tavorin {

void apply_extended_button_string(const std::string&) {
  report_error(platform::sjis("エラー"), "spstr needs the buttons, which are not built yet");
}

}  // namespace tavorin
