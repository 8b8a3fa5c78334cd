// The operands of the trap commands.
#pragma once

// `trap`, `lr_trap`, `trap2`, `lr_trap2`: the trigger flags (-1 = unchanged) are set
// first, whatever the operand; then a label arms the trap, or off / stop / resume.
namespace tavorin {

void read_click_trap_operand(int right, int skip);
void read_timer_trap_operand();

}  // namespace tavorin
