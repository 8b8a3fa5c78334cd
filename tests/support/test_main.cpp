// Entry point of the unit test programs: every test runs against the headless backend.
#include <gtest/gtest.h>

#include "platform/platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tavorin::platform::init_for_tests();
  return RUN_ALL_TESTS();
}
