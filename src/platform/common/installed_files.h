// Files installed with the program: <prefix>/share/... beside <prefix>/bin/tavorin, or
// share/... inside the build folder for a program run where it was built.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

// The path of share/<relative> for this program, or "" when there is none.
std::string installed_file(const std::string& relative);

}  // namespace platform

}  // namespace tavorin
