// The language half's command groups, each registered from its own file.
#pragma once

namespace tavorin {

void register_variable_commands();
void register_arithmetic_commands();
void register_string_commands();
void register_date_commands();
void register_label_commands();
void register_host_commands();

}  // namespace tavorin
