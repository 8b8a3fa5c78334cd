// The define-block commands of image loading and the load settings' start values.
#include "engine/commands.h"
#include "graphics/parts.h"

void picture_pass_defaults() {}
void picture_run_reset() {}
void register_picture_commands() {}
