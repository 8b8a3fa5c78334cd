// Variables: numeric and string variables, arrays, aliases and integer limits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/speed_paths.h"

namespace tavorin {

constexpr int kVariableCount = 4096;
constexpr int kMaxArrays = 4096;
constexpr int kMaxArrayDimensions = 20;
constexpr int kMaxArrayElements = 16 * 1024 * 1024;  // all arrays together
constexpr int kMaxAliases = 10000;
constexpr size_t kMaxStringBytes = size_t(16) << 20;  // of one string variable

struct IntLimit {
  int lower = -1;
  int upper = -1;  // -1 = unbounded (the lower bound is then ignored too)
};

// A declared array ?number[max0+1][max1+1]…, elements row-major (last subscript fastest).
struct ArrayVar {
  int number = 0;
  std::vector<int> max;  // the largest valid subscript of each dimension
  std::vector<int> data;
  int dims() const { return static_cast<int>(max.size()); }
};

struct NumAlias {
  std::string name;  // lower case
  int value;
};

struct StrAlias {
  std::string name;  // lower case
  std::string text;
};

// Hashing for name indexes looked up with a string_view, without a copy.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// What changed since the save snapshot last looked, so that it copies only that: string
// variables by number and array elements by place, a few of each; past that
// `overflowed` says that everything is to be looked at again. Only the snapshot reads
// and empties these lists.
struct ArrayWrite {
  int row = 0;    // in ArrayTable
  int first = 0;  // element offset
  int count = 0;
};
template <typename Item>
struct ChangeList {
  static constexpr size_t kCapacity = 64;
  std::vector<Item> items;
  bool overflowed = false;
  void note(const Item& item) {
    if (items.size() < kCapacity)
      items.push_back(item);
    else
      overflowed = true;
  }
  void clear() {
    items.clear();
    overflowed = false;
  }
};

struct VariableState {
  // The engine's state, under its established names.
  int NumVars[kVariableCount] = {};
  std::string StrVars[kVariableCount];
  IntLimit IntLimits[kVariableCount];
  std::vector<ArrayVar> ArrayTable;  // declaration order
  std::vector<NumAlias> NumAliases;  // declaration order
  std::vector<StrAlias> StrAliases;

  // Kept by this implementation alone: indexes over the tables above (name or number → row);
  // the tables stay the truth.
  std::vector<int> bounded_variables;  // numbers whose upper bound is not -1, ascending
  NameIndex num_alias_rows;
  NameIndex str_alias_rows;
  std::unordered_map<int, int> array_rows;
  int64_t array_elements = 0;  // of all declared arrays together
  ChangeList<int> string_writes;
  ChangeList<ArrayWrite> array_writes;
};
extern VariableState vars;

// Range-checked access: a number outside 0–4095 is report_error("実行時エラー",
// "変数番号%dが範囲外です。"). Inline: nearly every statement comes here.
[[noreturn]] void report_variable_number(int n);
inline void check_variable_number(int n) {
  if (n < 0 || n >= kVariableCount) report_variable_number(n);
}
inline int& num_var(int n) {
  check_variable_number(n);
  return vars.NumVars[n];
}
inline const std::string& str_var(int n) {
  check_variable_number(n);
  return vars.StrVars[n];
}

// String variables are stored only through these two, which refuse a text longer than
// kMaxStringBytes with report_error("実行時エラー", "文字列変数$%dが長すぎます（16MBまで）。")
// before anything is stored.
[[noreturn]] void report_string_too_long(int n);
inline void check_string_length(int n, size_t length) {
  if (length > kMaxStringBytes) report_string_too_long(n);
}
inline void store_str_var(int n, std::string text) {
  check_variable_number(n);
  check_string_length(n, text.size());
  vars.StrVars[n] = std::move(text);
  vars.string_writes.note(n);
}
inline void append_str_var(int n, std::string_view text) {
  check_variable_number(n);
  check_string_length(n, vars.StrVars[n].size() + text.size());
  vars.StrVars[n] += text;
  vars.string_writes.note(n);
}

// Clamps every bounded variable to its limits (the commands that store and then call
// this are listed with each command). Scripts rarely bound any, so the empty case is
// a single test; the plain path walks all the limits.
void clamp_bounded_variables();
void clamp_by_every_limit();
inline void apply_int_limits() {
  if (plain_paths)
    clamp_by_every_limit();
  else if (!vars.bounded_variables.empty())
    clamp_bounded_variables();
}
// Sets the bounds of variable n (checked); an upper bound of -1 removes them.
void set_int_limit(int n, int lower, int upper);

// Aliases: the row of the first alias of that (lower-case) name, or nullptr.
const NumAlias* find_num_alias(std::string_view name);
const StrAlias* find_str_alias(std::string_view name);
void add_num_alias(const std::string& name, int value);  // with the table's errors
void add_str_alias(const std::string& name, const std::string& text);

// Arrays. An array reference as the script writes it, after the '?'.
enum class ArrayRefMode { Declaration, Element, Row };
struct ArrayRef {
  int number = 0;
  std::vector<int> subscripts;
};
// Reads the array number and the bracketed subscripts at ScriptPos (the '?' already
// consumed) and, in element and row mode, checks them against the declaration.
ArrayRef read_array_ref(ArrayRefMode mode);
ArrayVar* find_array(int number);
// The element an element reference names, and the row a row reference names (both
// checked as read_array_ref checks them). Stores go through the _for_store forms, which
// note the write for the save snapshot.
int& array_element(const ArrayRef& ref);
std::span<int> array_row(const ArrayRef& ref);
int& array_element_for_store(const ArrayRef& ref);
std::span<int> array_row_for_store(const ArrayRef& ref);
// Declares an array (the `dim` rules: no redeclaration, at most 4096 arrays, 20
// dimensions and 16 M elements, no maximum below 0).
void declare_array(const ArrayRef& declaration);

// Clears numeric and string variables below GlobalBorder.
void clear_local_variables();
void reset_variables();  // everything back to the start values (unit tests, engine pass)

}  // namespace tavorin
