// Alias lookups among 10,000 aliases, the limit clamp after a store as the number of
// bounded variables grows, and the operand reading of a tight loop.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

void declare_aliases(int count) {
  reset_variables();
  for (int i = 0; i < count; ++i) add_num_alias("alias" + std::to_string(i), i);
}

// Reads the term "aliasN" from the script: the time must not grow with N.
void BM_AliasTerm(benchmark::State& state) {
  platform::init_for_tests();
  declare_aliases(10000);
  reset_script_image();
  script.ScriptImage = "alias" + std::to_string(state.range(0)) + "\n";
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  for (auto _ : state) {
    script.ScriptPos = 0;
    benchmark::DoNotOptimize(read_int_term());
  }
}
BENCHMARK(BM_AliasTerm)->Arg(0)->Arg(5000)->Arg(9999);

// The lookup alone, without the script reader around it.
void BM_AliasFind(benchmark::State& state) {
  declare_aliases(10000);
  std::string name = "alias" + std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(find_num_alias(name));
}
BENCHMARK(BM_AliasFind)->Arg(0)->Arg(5000)->Arg(9999);

// apply_int_limits with N bounded variables: its cost follows N, not the 4096 slots.
void BM_ApplyIntLimits(benchmark::State& state) {
  reset_variables();
  for (int i = 0; i < state.range(0); ++i)
    set_int_limit(i * (kVariableCount / std::max<int64_t>(1, state.range(0))), 0, 100);
  for (auto _ : state) {
    vars.NumVars[0] = 150;
    apply_int_limits();
    benchmark::DoNotOptimize(vars.NumVars[0]);
  }
}
BENCHMARK(BM_ApplyIntLimits)->Arg(0)->Arg(3)->Arg(64)->Arg(4096);

}  // namespace

namespace {

// The operands of `add %1,1` as the handler reads them: the part of the tight loop that
// the language half spends.
void BM_AddOperands(benchmark::State& state) {
  platform::init_for_tests();
  reset_variables();
  reset_script_image();
  script.ScriptImage = " %1,1\n";
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  for (auto _ : state) {
    script.ScriptPos = 0;
    int n = read_num_var_target("x");
    expect_comma();
    vars.NumVars[n] += read_int_expr();
    apply_int_limits();
  }
}
BENCHMARK(BM_AddOperands);

}  // namespace

}  // namespace tavorin
