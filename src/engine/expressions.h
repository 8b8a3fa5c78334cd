// Conditions of `if` and `notif`, and the decimal text helpers shared by the engine.
//
// The integer expression reader itself (`read_int_expr`) and the term reader
// (`read_int_term`) are declared with the other operand readers in readers.h.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

enum class ConditionKind { If, NotIf };

// Reads the condition at ScriptPos (after the command name) and returns true when the
// rest of the line runs: for `if` when every item holds, for `notif` when none does.
// Items are read only until the result is decided, so on false ScriptPos may stand in
// the middle of the condition; the caller then skips to the next line. On true,
// ScriptPos stands after the condition and its blanks. `fchk` and `lchk` items are
// refused while the define run is on (interp.game_started == 0).
bool read_condition(ConditionKind kind);

// The value in full-width digits: "－" before a negative value, then "０"…"９" without
// leading zeros ("０" for 0). INT_MIN gives "－２１４７４８３６４８".
std::string full_width_number(int value);

// A decimal number at the start of `text`, read as C's atoi reads it (leading white space
// skipped: space, tab, newline, CR, VT, FF; an optional sign; digits up to the first
// other byte; 0 without digits), but saturating to INT_MIN/INT_MAX instead of
// overflowing. For `atoi`, `split`, the header's ";value", `inputnum` and the text
// printer's digit operands.
int decimal_text_value(std::string_view text);

}  // namespace tavorin
