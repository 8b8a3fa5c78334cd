// Until the debug window is built, it never opens, so nothing is traced to it.
#include "engine/debug_window.h"

namespace tavorin {

int debug_trace_on = 0;
void open_debug_window() {}
void debug_trace_command(const std::string&) {}
void debug_log(const std::string&) {}
bool debug_step_checked() { return false; }

}  // namespace tavorin
