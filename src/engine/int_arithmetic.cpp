// Division and remainder of script values, with the division-by-zero reports.
#include "engine/int_arithmetic.h"

#include "engine/errors.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

void report_division_by_zero() { report_error(sjis("０除算エラー"), sjis("０で除算しました。")); }
void report_remainder_by_zero() {
  report_error(sjis("０除算エラー"), sjis("０で剰余演算しました。"));
}

int checked_div(int a, int b) {
  if (b == 0) report_division_by_zero();
  return wrapping_div(a, b);
}

int checked_mod(int a, int b) {
  if (b == 0) report_remainder_by_zero();
  return wrapping_mod(a, b);
}

}  // namespace tavorin
