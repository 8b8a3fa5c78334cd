// Stand-in until the global files are built: no read flags are loaded.
#include "text/persistence_hooks.h"

namespace tavorin {

void load_read_flags_file() {}

}  // namespace tavorin
