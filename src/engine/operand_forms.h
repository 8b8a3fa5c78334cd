// The operands of every built-in command in the form its handler reads them, and a dry
// reading of a statement's operands in that form with the same readers: it moves
// ScriptPos and nothing else (no variable written, no picture loaded, no jump), so a
// checking tool can judge a script without running it. The engine's own run never
// comes here.
//
// A form is a string of operand kinds and separators, in the order the handler reads:
//   N  a number (read_int_expr)              T  a number term (read_int_term)
//   S  a string (read_string_operand)         L  a label (read_label_operand)
//   V  a numeric variable target, %n          v  the same, n an expression
//   W  a string variable target, $n           w  the same, n an expression
//   X  a variable of any kind: %n, $n, ?n[…]  R  an array, ?n[…] (dim, movl)
//   M  a target and its value: %n,number | $n,string | ?n[…],number (mov, add)
//   C  a colour, #rrggbb or rrggbb            H  a colour, #rrggbb
//   K  a word                                 B  a colour, a word or a string (bg)
//   D  a colour or a word                     G  a colour or a string
//   J  a label or a word (trap)
//   P  a label and a number, or a word (timertrap)
//   I  a sprite's picture: a string and, unless it begins with *, its x and y
//   Y  the text window's background: #rrggbb and four corners, or a picture and two
//   O  a movie option: a word, and after pos (position) four numbers
//   E  an effect number and what it needs: nothing for 1, a time, for 15 and 18 a mask
//   Q  a count n and n + 1 labels (tablegoto)
//   ,  a comma
//   [ … ]  read when a comma comes next       { … }  read again while a comma comes next
//   < … >  read when the statement goes on
// A form that begins with ^ lets its operands go on over line ends (the choices); the
// form "!" marks a command whose operands are not comma lists (if, for, getparam …).
#pragma once

#include <string>

namespace tavorin {

// The form of command `index` of the command index, and the name of its row (the
// table is kept row for row with the index).
const char* operand_form(int index);
const char* operand_form_name(int index);

struct DryReading {
  enum class Fault {
    None,
    TooFew,     // the statement ends where the form wants a comma
    TooMany,    // a comma follows the last operand the form reads
    WrongKind,  // the operand's first byte names another kind (a variable, a colour, a word)
    NotOne,     // the reader stopped inside the operand
    Reader,     // a reader reported an error (title, message)
  };
  Fault fault = Fault::None;
  int operand = 0;             // 1-based, of the operand at fault
  char kind = 0;               // the kind the form wants there
  int operand_start = 0;       // where that operand begins
  bool in_group = false;       // the fault came inside a repeated group
  int group_size = 0;          // operands per repeated group
  std::string title, message;  // of a reader's error
  int position = 0;            // of the fault
  int operands = 0;            // operands read
};

// Reads the operands at ScriptPos in `form` (not "!"). The readers' errors must be
// caught (catch_script_errors set); ScriptPos ends after what was read.
DryReading read_operands_dry(const char* form);

// The counts the form allows (max −1: no bound).
void form_counts(const char* form, int& min, int& max);

}  // namespace tavorin
