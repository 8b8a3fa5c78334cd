#include "engine/label_index.h"

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 1024;

uint64_t name_hash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

}  // namespace

void LabelIndex::clear() {
  if (count_ == 0) return;
  std::fill(slots_.begin(), slots_.end(), -1);
  count_ = 0;
}

// The slot holding the name, or the empty slot where it would go.
size_t LabelIndex::slot_of(std::string_view name) const {
  size_t mask = slots_.size() - 1;
  for (size_t slot = name_hash(name) & mask;; slot = (slot + 1) & mask) {
    int32_t row = slots_[slot];
    if (row < 0 || name_of_(row) == name) return slot;
  }
}

// Kept at most half full, so that a probe is short and always ends.
void LabelIndex::grow() {
  std::vector<int32_t> rows;
  rows.reserve(static_cast<size_t>(count_));
  for (int32_t row : slots_)
    if (row >= 0) rows.push_back(row);
  slots_.assign(slots_.empty() ? kFirstSlots : slots_.size() * 2, -1);
  for (int32_t row : rows) slots_[slot_of(name_of_(row))] = row;
}

int LabelIndex::insert(int row) {
  if (static_cast<size_t>(count_ + 1) * 2 > slots_.size()) grow();
  size_t slot = slot_of(name_of_(row));
  if (slots_[slot] >= 0) return slots_[slot];
  slots_[slot] = row;
  ++count_;
  return -1;
}

int LabelIndex::find(std::string_view name) const {
  if (count_ == 0) return -1;
  return slots_[slot_of(name)];
}
