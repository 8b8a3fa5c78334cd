// A virtual game controller for the desktop tests (TAVORIN_TEST_VIRTUAL_PAD=FILE): SDL
// sees it as a real pad, and the lines a test appends to FILE press its buttons.
#pragma once

namespace tavorin {

namespace platform {

// Attaches the pad when the variable names a file (after SDL's game controllers started).
void attach_test_pad_if_asked();
void detach_test_pad();
// Carries out the whole lines appended to the file since the last call.
void feed_test_pad();

}  // namespace platform

}  // namespace tavorin
