// A bound on how deeply terms and expressions may nest (%%%…, ?a[?b[…]]), so that no
// script can exhaust the C++ stack.
#pragma once

namespace tavorin {

struct ExpressionNestingState {
  int depth = 0;
};
extern ExpressionNestingState expression_nesting;

constexpr int kMaxExpressionNesting = 256;

// Held for the length of one term or expression; reports the error when too deep.
class ExpressionNesting {
 public:
  ExpressionNesting();
  ~ExpressionNesting() { --expression_nesting.depth; }
  ExpressionNesting(const ExpressionNesting&) = delete;
  ExpressionNesting& operator=(const ExpressionNesting&) = delete;
};

}  // namespace tavorin
