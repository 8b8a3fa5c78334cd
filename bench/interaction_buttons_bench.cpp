// Hovering over a menu of 40 buttons (target: the hit test and the highlight change take
// at most 0.2 ms a pointer move): the change alone for each kind of button, and whole
// passes of a button wait that handle one pointer move each.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/program.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "interaction/buttons.h"
#include "interaction/choices.h"
#include "interaction/interaction_layer.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/window_proc.h"
#include "text/text_layer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

constexpr int kButtons = 40;  // 5 columns of 8, 100 × 40 each

int left_of(int n) { return 20 + 120 * (n % 5); }
int top_of(int n) { return 20 + 55 * (n / 5); }

void fill(Surface& s, int width, int height, uint8_t seed) {
  surface_create(s, width, height, 24);
  for (size_t i = 0; i < s.dib.pixels.size(); ++i)
    s.dib.pixels[i] = static_cast<uint8_t>(i * 7 + seed);
}

void prepare_screen() {
  platform::init_for_tests();
  platform::set_window_proc(window_proc);
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
  std::string ignored;
  platform::create_window(640, 480, ignored);
  create_screen_surfaces();
  scene_pass_defaults();
  text_pass_defaults();
  text_run_reset();
  interaction_pass_defaults();
  fill(screen.BackgroundSurface, 640, 480, 1);
  compose_scene(nullptr);
}

// Image buttons with their highlights in a sheet; sprite buttons of two cells; text
// buttons over csel texts of four characters.
void add_buttons(ButtonKind kind) {
  fill(buttons.button_sheet, 640, 480, 3);
  for (int n = 0; n < kButtons; ++n) {
    ButtonEntry e;
    e.kind = kind;
    e.value = n + 1;
    e.x = left_of(n);
    e.y = top_of(n);
    e.w = 100;
    e.h = 40;
    e.src_x = e.x;
    e.src_y = e.y;
    e.target = kind == ButtonKind::Text ? n : 100 + n;
    if (kind == ButtonKind::Sprite) {
      SpriteSlot& s = scene.Sprites[e.target];
      fill(s.surface, 200, 40, static_cast<uint8_t>(n));
      s.surface.cell_count = 2;
      s.surface.trans_mode = TRANS_COPY;
      s.name = s.surface.name = "bench";
      s.visible = 1;
      s.x = e.x;
      s.y = e.y;
    }
    if (kind == ButtonKind::Text)
      choices.CustomChoiceTexts.push_back(platform::utf8_to_sjis("項目" + std::to_string(n % 10)));
    e.x2 = e.x + e.w - 1;
    e.y2 = e.y + e.h - 1;
    append_button(e);
  }
  choices.custom_choice_count = static_cast<int>(choices.CustomChoiceTexts.size());
  show_buttons_at_rest();
}

// What the button wait does for a pointer move that goes from one button to another:
// the first and the last of the table, so the hit test walks it all one of the times.
void BM_HoverChange(benchmark::State& state) {
  prepare_screen();
  add_buttons(static_cast<ButtonKind>(state.range(0)));
  int hovered = -1;
  bool first = true;
  for (auto _ : state) {
    const int n = first ? 0 : kButtons - 1;
    first = !first;
    int now = hovered_button(left_of(n) + 50, top_of(n) + 20);
    if (hovered >= 0) set_button_highlight(hovered, false);
    hovered = now;
    if (now >= 0) set_button_highlight(now, true);
    show_marked_changes();
    benchmark::DoNotOptimize(hovered);
  }
}
BENCHMARK(BM_HoverChange)
    ->ArgName("kind")
    ->Arg(static_cast<int>(ButtonKind::Image))
    ->Arg(static_cast<int>(ButtonKind::Sprite))
    ->Arg(static_cast<int>(ButtonKind::Text))
    ->Unit(benchmark::kMicrosecond);

// A whole button wait over 400 pointer moves between two buttons, queued at once, and a
// click: each pass of the wait takes one move from the queue.
void BM_ButtonWaitPointerMoves(benchmark::State& state) {
  constexpr int kMoves = 400;
  const char* tmp = std::getenv("TMPDIR");
  const std::string events = std::string(tmp ? tmp : "/tmp") + "/tavorin-button-bench-" +
                             std::to_string(getpid()) + ".events";
  {
    std::ofstream out(events);
    for (int k = 0; k < kMoves; ++k) {
      const int n = k % 2 ? kButtons - 1 : 0;
      out << "move " << left_of(n) + 50 << ' ' << top_of(n) + 20 << '\n';
    }
    out << "click\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    prepare_screen();
    add_buttons(static_cast<ButtonKind>(state.range(0)));
    platform::HeadlessOptions options;
    options.events_file = events;
    std::string error;
    platform::start_backend(platform::BackendKind::Headless, options, error);
    platform::create_window(640, 480, error);
    state.ResumeTiming();
    benchmark::DoNotOptimize(button_wait(ButtonWaitMode::Normal));
  }
  state.counters["move"] = benchmark::Counter(
      kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(events.c_str());
}
BENCHMARK(BM_ButtonWaitPointerMoves)
    ->ArgName("kind")
    ->Arg(static_cast<int>(ButtonKind::Image))
    ->Arg(static_cast<int>(ButtonKind::Sprite))
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavorin
