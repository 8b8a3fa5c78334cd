// Message texts handed in by callers as source literals.
#pragma once

#include <string>

namespace tavorin {

// A message given either as a UTF-8 literal of our source or as engine text already
// converted to Shift-JIS: UTF-8 is converted, anything else is taken as it is.
std::string engine_text(const char* message);

}  // namespace tavorin
