// Stand-in until the resource subsystem answers archive lookups: no archive entries.
#include "engine/resource_lookup.h"

bool archives_contain(const std::string&) { return false; }
