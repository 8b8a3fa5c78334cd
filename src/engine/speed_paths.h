// The switch between the speed paths and the plain paths that stand beside them.
#pragma once

namespace tavorin {

// Set once at start-up from the environment (TAVORIN_PLAIN_PATHS=1). When true, every
// cache, index, statement replay and vector loop that has a plain path beside it takes
// the plain path, so that a run can be compared with one that takes the speed paths.
inline bool plain_paths = false;

}  // namespace tavorin
