// The desktop's clipboard, through the backend.
#include "platform/common/backend.h"
#include "platform/text_out.h"

namespace tavorin {

namespace platform {

void set_clipboard_text(const std::string& utf8) { backend().set_clipboard_text(utf8); }

}  // namespace platform

}  // namespace tavorin
