// The debug window: command trace, variable reads and step execution.
#pragma once

#include <string>

namespace tavorin {

extern int debug_trace_on;  // nonzero while the debug window is open
void open_debug_window();
void debug_trace_command(const std::string& name);
void debug_log(const std::string& line);
bool debug_step_checked();

}  // namespace tavorin
