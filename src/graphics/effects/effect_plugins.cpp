// Kind 99: a transition drawn by an effect plug-in.
#include <algorithm>

#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/effects/transitions.h"
#include "graphics/plugin_boundary.h"
#include "graphics/surface_handles.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "resource/resource.h"
#include "tavorin/plugin_effect.h"

namespace tavorin {

namespace {

// Clamps the rectangle to the screen, shortens the duration for the speed and skipping,
// calls `effect`, then shows the rectangle of the new picture and empties DirtyRect.
void call_effect_plugin(TavoEffectProc effect, const InclusiveRect* rect, int duration,
                        const std::string& parameters) {
  InclusiveRect r = rect ? *rect : InclusiveRect{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  // Order is left, top, right, bottom, all inclusive. The same four values serve the plug-in and
  // the final copy below.
  int32_t area[4] = {
      std::clamp(r.left, 0, ScreenWidth() - 1), std::clamp(r.top, 0, ScreenHeight() - 1),
      std::clamp(r.right, 0, ScreenWidth() - 1), std::clamp(r.bottom, 0, ScreenHeight() - 1)};
  // The two cuts multiply: 1000 ms at speed 1 becomes 500, and skipping makes that 62.
  if (effects.EffectSpeed == 1) duration /= 2;
  if (effects_skipping()) duration /= 8;
  Surface& display = screen.DisplaySurface;
  Surface& scene_picture = screen.SceneSurface;
  // Written before the plug-in is entered, with the duration it will be given.
  platform::TraceEvent("effect").num("kind", 99).num("ms", duration);
  plugin_entry([&] {
    effect(window_handle(), surface_handle(display), surface_handle(scene_picture),
           display.dib.pixels.data(), scene_picture.dib.pixels.data(), area, parameters.c_str(),
           duration);
  });
  EffectRun run;
  run.left = area[0], run.top = area[1], run.right = area[2], run.bottom = area[3];
  // The new picture is copied over the rectangle whatever the plug-in left there, so
  // DisplaySurface matches SceneSurface in that area. This must come before the window copy, which
  // reads DisplaySurface.
  surface_copy(display, run.left, run.top, run.width(), run.height(), scene_picture, run.left,
               run.top);
  copy_run_to_window(display, run);
  show_window_frame(run);
  screen.DirtyRect = {};
  sleep_effect_blank();
}

}  // namespace

void run_plugin_effect(const InclusiveRect* rect, int duration, const std::string& operand) {
  // Split at the first slash only: "fade.dll/3/4" gives the library "fade.dll" and the parameters
  // "3/4". Without a slash, the whole operand is the library and the parameters are empty.
  size_t slash = operand.find('/');
  std::string library = operand.substr(0, slash);
  std::string parameters = slash == std::string::npos ? "" : operand.substr(slash + 1);
  // An empty library name skips the lookup and ends in the same error as a failed one.
  void* proc = library.empty() ? nullptr : get_plugin_proc(library, "Effect");
  if (!proc)
    report_error(platform::sjis("エラー"), platform::sjis("エフェクトに指定したDLLが不正です"));
  // The cast checks nothing: the plug-in's "Effect" function must have exactly the TavoEffectProc
  // signature.
  call_effect_plugin(reinterpret_cast<TavoEffectProc>(proc), rect, duration, parameters);
}

}  // namespace tavorin
