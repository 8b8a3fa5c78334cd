// Label name → row of the label table, so that a jump costs the same for the first and
// the last label. An open-addressed table of row numbers: the names stay in the label
// table, so building the index allocates nothing per label and clearing it is one fill.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavorin {

class LabelIndex {
 public:
  // `name_of(row)` gives the name of a row of the table the index is built over.
  using NameOf = std::string_view (*)(int row);
  explicit LabelIndex(NameOf name_of) : name_of_(name_of) {}

  void clear();
  // The row already filed under the row's name, or -1 after filing the row.
  int insert(int row);
  // The row of a name, or -1.
  int find(std::string_view name) const;
  int size() const { return count_; }

 private:
  size_t slot_of(std::string_view name) const;
  void grow();

  NameOf name_of_;
  std::vector<int32_t> slots_;  // a row, or -1; the size is a power of two
  int count_ = 0;
};

}  // namespace tavorin
