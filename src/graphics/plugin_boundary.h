// The boundary between the engine and a game's plug-ins. A plug-in is C code that the
// engine's errors and exits cannot unwind through: the exports catch them, keep the
// first one, and fail every later call, and the engine raises it again as soon as the
// plug-in's entry has returned.
#pragma once

#include <exception>
#include <utility>

#include "tavorin/plugin_picture.h"
#include "tavorin/plugin_procedure.h"

namespace tavorin {

struct Surface;

struct PluginBoundary {
  std::exception_ptr pending;  // an error or exit raised inside an export
  int depth = 0;               // entries of plug-ins running now
};
extern PluginBoundary plugin_boundary;

// Runs an export's body; what it throws is kept for the caller of the plug-in, and the
// export gives `failure`. Once something is kept, every export gives `failure` at once.
template <typename Result, typename Body>
Result export_call(Result failure, Body body) {
  if (plugin_boundary.pending) return failure;
  try {
    return body();
  } catch (...) {
    plugin_boundary.pending = std::current_exception();
    return failure;
  }
}
template <typename Body>
void export_call(Body body) {
  export_call(0, [&] {
    body();
    return 0;
  });
}

// Calls into a plug-in, then raises what an export kept meanwhile.
template <typename Call>
auto plugin_entry(Call call) {
  struct Depth {
    Depth() { ++plugin_boundary.depth; }
    ~Depth() { --plugin_boundary.depth; }
  };
  auto rethrow = [] {
    if (plugin_boundary.depth == 0 && plugin_boundary.pending)
      std::rethrow_exception(std::exchange(plugin_boundary.pending, nullptr));
  };
  if constexpr (std::is_void_v<decltype(call())>) {
    {
      Depth d;
      call();
    }
    rethrow();
  } else {
    decltype(call()) result;
    {
      Depth d;
      result = call();
    }
    rethrow();
    return result;
  }
}

// The surface a handle names: DisplaySurface, SceneSurface, or null for anything else.
// The window's handle is told apart by is_window_handle.
Surface* surface_of_handle(TavoSurface handle);
bool is_window_handle(TavoSurface handle);
// What names the main window to plug-ins.
TavoWindow plugin_window_handle();

}  // namespace tavorin
