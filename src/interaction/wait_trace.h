// The trace of the waits: "wait" when one starts, "waited" with its result when it ends.
#pragma once

#include "platform/trace.h"

namespace tavorin {

inline void trace_wait_start(const char* kind, int ms = -1) {
  platform::TraceEvent event("wait");
  event.utf8("kind", kind);
  if (ms >= 0) event.num("ms", ms);
}

inline void trace_wait_end(const char* kind, const char* result) {
  platform::TraceEvent("waited").utf8("kind", kind).utf8("result", result);
}

// The button and choice waits end with the number they return.
inline void trace_wait_end(const char* kind, int result) {
  platform::TraceEvent("waited").utf8("kind", kind).num("result", result);
}

}  // namespace tavorin
