// Learning the commonest operand forms of the numeric commands: a variable given by a
// plain number, and a plain number as the value. Only forms whose reading has no effect
// besides moving ScriptPos, and no error, are learnt.
#pragma once

#include "engine/commands.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"

namespace tavorin {

// `%n` with n a plain number of a variable.
inline bool learn_literal_variable(KnownOperands& known) {
  skip_blanks();
  if (script.ScriptImage.c_str()[script.ScriptPos] != '%') return false;
  ++script.ScriptPos;
  int n;
  if (!read_plain_literal(n) || n < 0 || n >= kVariableCount) return false;
  known.variable = n;
  known.end = script.ScriptPos;
  return true;
}

// `%n,v` with v a plain number that is the whole expression.
inline bool learn_variable_and_literal(KnownOperands& known) {
  if (!learn_literal_variable(known)) return false;
  if (script.ScriptImage.c_str()[script.ScriptPos] != ',') return false;
  ++script.ScriptPos;
  int value;
  if (!read_plain_literal(value) ||
      may_continue_expression(script.ScriptImage.c_str()[script.ScriptPos]))
    return false;
  known.value = value;
  known.end = script.ScriptPos;
  return true;
}

}  // namespace tavorin
