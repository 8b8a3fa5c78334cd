// Resources: a script-given name turned into something the engine can open — a plain
// file, or an entry of a TAV archive or plug-in archive extracted into the temporary
// folder — and the one cache of plug-in libraries.
#pragma once

#include <string>

// Resolves `name`: a plain file (found case-insensitively) first, then the archives.
// On success `path` is a file on disk (the plain file, or the extracted copy in the
// temporary folder) and the result is true.
bool expand_resource(const std::string& name, std::string& path);
// The address of `proc` in plug-in library `library` (loaded once, kept until exit).
void* get_plugin_proc(const std::string& library, const char* proc);
void free_plugin_libraries();
