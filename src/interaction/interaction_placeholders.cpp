// Until the system menu is built, a right click in a click wait opens nothing.
#include "interaction/system_menu.h"

namespace tavorin {

void system_menu() {}

}  // namespace tavorin
