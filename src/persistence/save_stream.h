// The cursor of one pass over the fields of a saved game, in either direction. An int
// is 4 bytes, little-endian; a string is its bytes and one 0 byte. Writing appends each
// field; reading takes it from the bytes given, and what the bytes no longer hold reads
// as 0 or as the empty string, as a file cut short is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavorin {

// A field, named for reports: `index` counts the field among its like (a sprite, a
// variable), -1 for a field that stands alone.
struct SaveField {
  const char* name = "";
  int index = -1;
  size_t offset = 0;  // where it begins in the bytes
};

class SaveStream {
 public:
  static SaveStream writer(std::string& out) { return SaveStream(&out, {}); }
  static SaveStream reader(std::string_view in) { return SaveStream(nullptr, in); }

  const bool writing;

  void int_field(const char* name, int& value, int index = -1);
  void string_field(const char* name, std::string& value, int index = -1);
  // Reading: no byte is left.
  bool at_end() const { return !writing && at_ >= in_.size(); }

  // Reading: the first field the bytes did not hold whole, and the first field whose
  // value no saved game can have (see damage()).
  bool cut() const { return cut_.name[0] != '\0'; }
  const SaveField& cut_at() const { return cut_; }
  bool damaged() const { return damaged_.name[0] != '\0'; }
  const SaveField& damaged_at() const { return damaged_; }
  // The field just read holds a value that no saved game can have.
  void damage(const char* name, int index = -1);

 private:
  SaveStream(std::string* out, std::string_view in) : writing(out != nullptr), out_(out), in_(in) {}
  void note_cut(const char* name, int index);

  std::string* out_;
  std::string_view in_;
  size_t at_ = 0;
  size_t field_start_ = 0;
  SaveField cut_, damaged_;
};

}  // namespace tavorin
