#include "engine/label_index.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace {

constexpr size_t kFirstSlots = 1024;

uint64_t load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

uint64_t load4(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

uint64_t mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0xff51afd7ed558ccdull;
  return h ^ (h >> 32);
}

// Eight bytes at a time: a byte at a time, the chain of multiplications would take
// longer than the rest of filing a label. A short tail is read as two overlapping words.
uint64_t name_hash(std::string_view name) {
  const char* p = name.data();
  size_t n = name.size();
  uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) h = mix(h, load8(p + i));
  size_t rest = n - i;
  if (rest >= 4)
    h = mix(h, load4(p + i) << 32 | load4(p + n - 4));
  else if (rest > 0)
    h = mix(h, uint64_t{static_cast<unsigned char>(p[i])} << 16 |
                   uint64_t{static_cast<unsigned char>(p[i + rest / 2])} << 8 |
                   static_cast<unsigned char>(p[n - 1]));
  h *= 0xc4ceb9fe1a85ec53ull;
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

}  // namespace tavorin
