// What the language commands ask of the resource subsystem beyond resource.h.
#pragma once

#include <string>

// True when archive mode is on and the TAV archives hold an entry of that name.
bool archives_contain(const std::string& name);
