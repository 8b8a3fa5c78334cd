// The effect engine: speed rules, the kinds, and the common end.
#include <algorithm>

#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/effects/transitions.h"
#include "graphics/graphics_hooks.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

namespace tavorin {

namespace {

constexpr int kInstant = 1, kMosaicOut = 16, kHold = 90, kPlugin = 99;

// Called after adjust_for_speed, so the trace shows the kind and time that really run, not those
// the script gave.
void trace_effect(int kind, int duration) {
  platform::TraceEvent("effect").num("kind", kind).num("ms", duration);
}

// A null `rect` stands for the whole screen. The edges are inclusive, so left -10 and right 9
// become columns 0 to 9; false means that nothing of the rectangle lies on the screen.
bool clip_to_screen(const InclusiveRect* rect, EffectRun& run) {
  InclusiveRect r = rect ? *rect : InclusiveRect{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  run.left = std::max(r.left, 0);
  run.top = std::max(r.top, 0);
  run.right = std::min(r.right, ScreenWidth() - 1);
  run.bottom = std::min(r.bottom, ScreenHeight() - 1);
  return run.width() >= 1 && run.height() >= 1;
}

// The rules add up: 800 ms at EffectSpeed 1 become 400, and 50 while skipping without EffectCut. A
// switch to kind 1 also makes kinds 16 and 90 show the new scene through common_end. Kind 99 at
// EffectSpeed 2 relies on that switch, as run_steps has no case for it.
void adjust_for_speed(int& kind, int& duration) {
  if (effects.EffectSpeed == 1) duration /= 2;
  if (effects.EffectSpeed == 2) kind = kInstant;
  if (effects_skipping()) {
    if (effects.EffectCut)
      kind = kInstant;
    else
      duration /= 8;
  }
}

// Kinds 16 and 90 end on their own: the new scene is not shown, and the whole screen
// stays marked for the next effect.
void end_without_new_scene() {
  sleep_effect_blank();
  mark_dirty(0, 0, ScreenWidth() - 1, ScreenHeight() - 1);
}

// For kind 1 this is the entire effect, since run_steps draws nothing for it. After the other
// kinds it brings DisplaySurface level with the scene their steps drew, and repaints the rectangle
// from it.
void common_end(int kind, const EffectRun& run) {
  surface_copy(screen.DisplaySurface, run.left, run.top, run.width(), run.height(),
               screen.SceneSurface, run.left, run.top);
  if (screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(),
                           {run.left, run.top, run.right + 1, run.bottom + 1});
  if (kind != kInstant) sleep_effect_blank();
}

[[noreturn]] void bad_kind() {
  report_error(platform::sjis("エラー"),
               platform::sjis("不正なエフェクト番号です。EFFECT命令をチェックしてください。"));
}

// Runs the steps of `kind`; false for the kinds that end without the common end.
bool run_steps(int kind, const EffectRun& run) {
  switch (kind) {
    case kInstant:
      return true;
    case 2:
    case 3:
    case 4:
    case 5:
      run_blinds(kind, run);
      return true;
    case 6:
    case 7:
    case 8:
    case 9:
      run_comb(kind, run);
      return true;
    case 10:
      run_cross_fade(run);
      return true;
    case 11:
    case 12:
    case 13:
    case 14:
      run_push(kind, run);
      return true;
    case 15:
      run_mask_wipe(run);
      return true;
    case kMosaicOut:
      run_mosaic_out(run);
      return false;
    case 17:
      run_mosaic_in(run);
      return true;
    case 18:
      run_mask_cross_fade(run);
      return true;
    case kHold:
      run_hold(run);
      return false;
    default:
      // Being [[noreturn]], bad_kind lets the function end without a return here. A number without
      // a case, such as 19, gets this far only if adjust_for_speed has not turned it into kind 1.
      bad_kind();
  }
}

}  // namespace

bool effects_skipping() { return graphics_hooks.effects_skipping(); }

void run_effect(int kind, int duration, const std::string& mask, const InclusiveRect* rect) {
  note_screen_drawn();
  duration = std::max(duration, 0);  // a negative duration would never finish a fade
  // Plug-ins leave before the clipping and the speed rules, because call_effect_plugin applies its
  // own to the raw rectangle and duration.
  if (kind == kPlugin && effects.EffectSpeed != 2 && !(effects.EffectCut && effects_skipping())) {
    run_plugin_effect(rect, duration, mask);
    return;
  }
  if (kind == -1)
    report_error(platform::sjis("エラー"), platform::sjis("未定義のエフェクトを使いました"));
  // Returns before DirtyRect is emptied, so the marked area waits for a later effect.
  if (kind == 0) return;
  EffectRun run;
  bool visible = clip_to_screen(rect, run);
  // Emptied after clip_to_screen has copied the rectangle, so the run keeps its area even if
  // `rect` points here. A rectangle wholly off the screen still empties it.
  screen.DirtyRect = {};
  if (!visible) return;
  adjust_for_speed(kind, duration);
  run.duration = duration;
  run.mask = mask;
  trace_effect(kind, duration);
  if (run_steps(kind, run))
    common_end(kind, run);
  else
    end_without_new_scene();
}

}  // namespace tavorin
