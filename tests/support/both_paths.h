// Runs a test body on the speed paths and again on the plain paths beside them.
#pragma once

#include <gtest/gtest.h>

#include "engine/speed_paths.h"

namespace tavorin {

template <typename Body>
void on_speed_and_plain_paths(Body body) {
  struct BackToSpeedPaths {
    ~BackToSpeedPaths() { plain_paths = false; }
  } back;
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "on the plain paths" : "on the speed paths");
    plain_paths = plain;
    body();
  }
}

}  // namespace tavorin
