// The script's file commands (filecreate, fileremove, readfile, fileexist), registered
// with the resource layer's other commands.
#pragma once

namespace tavorin {

void register_file_commands();

}  // namespace tavorin
