// `goto` to the first and to the last of 10,000 labels: both cost the same, and every
// label resolves to the row a first-match linear search of the table finds.
// Run: build/bench/script_goto_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/control_flow.h"
#include "engine/script_image.h"

namespace tavorin {

namespace {

constexpr int kLabels = 10000;

int linear_first_match(const std::string& name) {
  for (int row = 0; row < static_cast<int>(script.LabelTable.size()); ++row)
    if (script.LabelTable[row].name == name) return row;
  return -1;
}

bool load_labels() {
  std::string text;
  for (int i = 0; i < kLabels; ++i) text += "*Label_" + std::to_string(i) + "\nmov %0,1\n";
  load_script_from_text(text);
  script.LabelTable.clear();
  build_label_table();
  for (int i = 0; i < kLabels; ++i) {
    std::string name = "label_" + std::to_string(i);
    if (find_label(name) != linear_first_match(name)) return false;
  }
  return static_cast<int>(script.LabelTable.size()) == kLabels;
}

void goto_label(benchmark::State& state, const std::string& name) {
  static const bool loaded = load_labels();
  if (!loaded) state.SkipWithError("labels differ from the linear search");
  for (auto _ : state) {
    jump_to_label(name);
    benchmark::DoNotOptimize(script.ScriptPos);
  }
}

void BM_GotoFirstLabel(benchmark::State& state) { goto_label(state, "LABEL_0"); }
void BM_GotoLastLabel(benchmark::State& state) { goto_label(state, "Label_9999"); }
BENCHMARK(BM_GotoFirstLabel);
BENCHMARK(BM_GotoLastLabel);

}  // namespace

}  // namespace tavorin
