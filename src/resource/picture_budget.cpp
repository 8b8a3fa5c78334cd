// The count of picture memory in use.
#include "resource/picture_budget.h"

namespace tavorin {

PictureMemory picture_memory;

}  // namespace tavorin
