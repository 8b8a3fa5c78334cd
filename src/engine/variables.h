// Variables: numeric and string variables, arrays, aliases and integer limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kVariableCount = 4096;

struct IntLimit {
  int lower;
  int upper;  // -1 = unbounded
  bool set;
};

struct VariableState {
  int NumVars[kVariableCount] = {};
  std::string StrVars[kVariableCount];
  IntLimit IntLimits[kVariableCount] = {};
};
extern VariableState vars;

// Range-checked access: a number outside 0–4095 is report_error("実行時エラー",
// "変数番号%dが範囲外です。").
int& num_var(int n);
std::string& str_var(int n);
void check_variable_number(int n);

// Clamps every bounded variable to its limits (the commands that store and then call
// this are listed with each command).
void apply_int_limits();

// Clears numeric and string variables below GlobalBorder.
void clear_local_variables();
void reset_variables();  // everything back to the start values (unit tests, engine pass)
