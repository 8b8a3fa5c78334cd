// Arrays: declaration, references ?n[i][j]… and checked element access.
#include <cstdint>

#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

[[noreturn]] void report_array_error(const char* message) {
  report_error(sjis("エラー"), sjis(message));
}

// Dimensions are counted from 0 inside the engine and from 1 in the message, hence the + 1.
[[noreturn]] void report_subscript_range(int dimension, int max, int subscript) {
  report_error(
      sjis("エラー"),
      format_message(
          sjis("配列の添字が宣言された範囲を超えています（第%d次元 最大値%d 指定値%d）").c_str(),
          dimension + 1, max, subscript));
}

// The array, with exactly as many subscripts as the mode asks for, each within its
// dimension (negative ones included).
ArrayVar& checked_array(const ArrayRef& ref, ArrayRefMode mode) {
  ArrayVar* array = find_array(ref.number);
  // An undeclared array expects -1 subscripts, which no reference can have, so it fails the same
  // test as a wrong count. A row reference leaves out the last subscript.
  int expected = array ? array->dims() - (mode == ArrayRefMode::Row ? 1 : 0) : -1;
  if (!array || static_cast<int>(ref.subscripts.size()) != expected)
    report_array_error("配列の添字指定が間違っています。");
  for (int i = 0; i < expected; ++i)
    if (ref.subscripts[i] < 0 || ref.subscripts[i] > array->max[i])
      report_subscript_range(i, array->max[i], ref.subscripts[i]);
  return *array;
}

// Offset of the given leading subscripts, each dimension after them counted in full.
size_t element_offset(const ArrayVar& array, const std::vector<int>& subscripts) {
  size_t offset = 0;
  for (int i = 0; i < array.dims(); ++i) {
    int subscript = i < static_cast<int>(subscripts.size()) ? subscripts[i] : 0;
    // Row-major order, the last subscript varying fastest. With maxima 2 and 3, [1][2] gives 0 * 3
    // + 1 = 1, then 1 * 4 + 2 = 6; the row [1] alone takes 0 for the missing subscript and starts
    // at 4.
    offset = offset * (static_cast<size_t>(array.max[i]) + 1) + subscript;
  }
  return offset;
}

}  // namespace

// Leaves the script position after the last bracket and any blanks. In a declaration the bracketed
// numbers are the maxima of an array that does not exist yet, so only the other modes are checked
// against the table.
ArrayRef read_array_ref(ArrayRefMode mode) {
  ArrayRef ref;
  ref.number = read_int_term();
  skip_blanks();
  while (script_byte() == '[') {
    ++script.ScriptPos;
    ref.subscripts.push_back(read_int_expr());
    skip_blanks();
    if (script_byte() != ']') report_array_error("配列変数指定が間違っています。");
    ++script.ScriptPos;
  }
  skip_blanks();
  if (mode != ArrayRefMode::Declaration) checked_array(ref, mode);
  return ref;
}

ArrayVar* find_array(int number) {
  // The scan and the index agree because declare_array refuses a number that is already taken.
  if (plain_paths) {
    for (ArrayVar& array : vars.ArrayTable)
      if (array.number == number) return &array;
    return nullptr;
  }
  auto it = vars.array_rows.find(number);
  return it == vars.array_rows.end() ? nullptr : &vars.ArrayTable[it->second];
}

// The reference points into the array's own data, so writing through it is not noted in
// array_writes; stores go through array_element_for_store.
int& array_element(const ArrayRef& ref) {
  if (!find_array(ref.number)) report_array_error("未宣言の配列変数を使いました。");
  ArrayVar& array = checked_array(ref, ArrayRefMode::Element);
  return array.data[element_offset(array, ref.subscripts)];
}

std::span<int> array_row(const ArrayRef& ref) {
  ArrayVar& array = checked_array(ref, ArrayRefMode::Row);
  // A maximum is itself a valid subscript, so a last dimension declared as 9 makes a row of 10
  // elements.
  size_t length = static_cast<size_t>(array.max.back()) + 1;
  return {array.data.data() + element_offset(array, ref.subscripts), length};
}

namespace {

// The subtraction needs a reference to the element in ArrayTable itself; a copy of the array would
// give a meaningless row.
int row_of(const ArrayVar& array) { return static_cast<int>(&array - vars.ArrayTable.data()); }

}  // namespace

int& array_element_for_store(const ArrayRef& ref) {
  int& element = array_element(ref);
  const ArrayVar& array = *find_array(ref.number);
  // Notes the array's row, the element's offset and a length of 1. The note is made before the
  // caller writes, whether or not the value then changes.
  vars.array_writes.note({row_of(array), static_cast<int>(&element - array.data.data()), 1});
  return element;
}

std::span<int> array_row_for_store(const ArrayRef& ref) {
  std::span<int> row = array_row(ref);
  const ArrayVar& array = *find_array(ref.number);
  vars.array_writes.note({row_of(array), static_cast<int>(row.data() - array.data.data()),
                          static_cast<int>(row.size())});
  return row;
}

// Every check comes before the first change to vars, so a refused declaration leaves the table,
// the index and the element total as they were.
void declare_array(const ArrayRef& declaration) {
  if (find_array(declaration.number)) report_array_error("配列変数の二重宣言です。");
  if (vars.ArrayTable.size() >= kMaxArrays) report_array_error("配列変数が多すぎます。");
  if (declaration.subscripts.size() > kMaxArrayDimensions)
    report_array_error("配列の次元が多すぎます。");
  // The bound holds for all arrays together, so that 4096 of the largest arrays cannot
  // exhaust the memory either.
  int64_t count = 1;
  for (int max : declaration.subscripts) {
    if (max < 0) report_array_error("配列の大きさが不正です。");
    // Maxima 2 and 3 make 3 * 4 = 12 elements. Testing after each factor stops an oversized
    // product before the next dimension multiplies it further.
    count *= static_cast<int64_t>(max) + 1;
    if (count + vars.array_elements > kMaxArrayElements) report_array_error("配列が大きすぎます。");
  }
  vars.array_elements += count;
  ArrayVar array;
  array.number = declaration.number;
  array.max = declaration.subscripts;
  array.data.assign(static_cast<size_t>(count), 0);
  // The row number is the size before push_back. Growing the table may move its elements, so
  // ArrayVar pointers and references taken earlier must not be used afterwards.
  vars.array_rows.emplace(array.number, static_cast<int>(vars.ArrayTable.size()));
  vars.ArrayTable.push_back(std::move(array));
  vars.array_writes.overflowed = true;  // a new array is everything new
}

}  // namespace tavorin
