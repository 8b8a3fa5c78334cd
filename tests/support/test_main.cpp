// Entry point of the unit test programs: every test runs against the headless backend,
// with the layers joined as at start-up.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shell/lifecycle.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tavorin::platform::init_for_tests();
  tavorin::connect_layers();
  return RUN_ALL_TESTS();
}
