// The fields of a saved game as bytes, both ways.
#include "persistence/save_stream.h"

#include <cstdint>
#include <cstring>

#include "engine/variables.h"

namespace tavorin {

// Only the first cut is kept: the fields after it find no bytes either and would otherwise
// overwrite the place where the file ended.
void SaveStream::note_cut(const char* name, int index) {
  if (!cut()) cut_ = {name, index, field_start_};
}

void SaveStream::damage(const char* name, int index) {
  if (!damaged()) damaged_ = {name, index, field_start_};
}

// Four bytes, lowest first, whatever the machine's own order: 258 is written as 2, 1, 0, 0.
void SaveStream::int_field(const char* name, int& value, int index) {
  if (writing) {
    uint32_t v = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out_->append(bytes, 4);
    return;
  }
  field_start_ = at_;
  // The position is compared first because the unsigned subtraction would wrap if it lay past the
  // end.
  if (at_ > in_.size() || in_.size() - at_ < 4) {
    note_cut(name, index);
    // One to three leftover bytes are dropped, so every later field reads as 0 or empty.
    at_ = in_.size();
    value = 0;
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(in_.data() + at_);
  value = static_cast<int>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
  at_ += 4;
}

// No string the engine keeps is longer than a string variable may be, so a longer one
// is no saved game's.
void SaveStream::string_field(const char* name, std::string& value, int index) {
  if (writing) {
    out_->append(value);
    out_->push_back('\0');
    return;
  }
  field_start_ = at_;
  std::string_view rest = in_.substr(at_);
  size_t end = rest.find('\0');
  size_t length = end == std::string_view::npos ? rest.size() : end;
  if (length > kMaxStringBytes) {
    damage(name, index);
    value.clear();
    // After an overlong string no later field can be placed, so reading stops here.
    at_ = in_.size();
    return;
  }
  value.assign(rest.data(), length);
  // A string without its closing zero keeps the bytes that were there.
  if (end == std::string_view::npos) {
    note_cut(name, index);
    at_ = in_.size();
    return;
  }
  // Steps over the zero as well: "ab" moves on by 3.
  at_ += length + 1;
}

}  // namespace tavorin
