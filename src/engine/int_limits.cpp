// Integer limits: the bounds set by `intlimit` and the clamp after numeric stores.
#include <algorithm>

#include "engine/variables.h"

namespace tavorin {

namespace {

void clamp(int n) {
  const IntLimit& limit = vars.IntLimits[n];
  int& value = vars.NumVars[n];
  if (value > limit.upper) value = limit.upper;
  if (value < limit.lower) value = limit.lower;
}

}  // namespace

// Only the bounded variables are visited; the result is that of walking all 4096 in
// order, since each variable is clamped on its own.
void clamp_bounded_variables() {
  for (int n : vars.bounded_variables) clamp(n);
}

void clamp_by_every_limit() {
  for (int n = 0; n < kVariableCount; ++n)
    if (vars.IntLimits[n].upper != -1) clamp(n);
}

void set_int_limit(int n, int lower, int upper) {
  check_variable_number(n);
  vars.IntLimits[n] = {lower, upper};
  auto& bounded = vars.bounded_variables;
  auto at = std::lower_bound(bounded.begin(), bounded.end(), n);
  bool listed = at != bounded.end() && *at == n;
  if (upper != -1 && !listed) bounded.insert(at, n);
  if (upper == -1 && listed) bounded.erase(at);
}

}  // namespace tavorin
