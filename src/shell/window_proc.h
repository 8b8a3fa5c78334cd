// The main window's procedure: messages become the engine's input flags, the display
// is repainted, and the close box asks the quit question.
#pragma once

#include "platform/messages.h"

void window_proc(const platform::Message& m);
void create_main_window();
