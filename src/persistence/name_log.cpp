// The name logs: the resource files that were shown and the labels that were passed,
// each kept as a list of normalised names and written as a masked text file.
#include <cstdio>
#include <cstring>

#include "persistence/global_files.h"

namespace tavorin {

namespace {

// The key of the engine's ".dat" files; no byte of a file or label name becomes a
// double quote under it (only 0xFF would, and no Shift-JIS name holds it).
constexpr unsigned char kLogMask = 0xDD;
constexpr size_t kNameCap = 4096;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NameLog::normalised(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c == '/')
      c = '\\';
  }
  return out;
}

void NameLog::add(std::string_view name) {
  std::string key = normalised(name);
  if (index_.insert(key).second) {
    names_.push_back(std::move(key));
    ++version_;
  }
}

bool NameLog::contains(std::string_view name) const { return index_.count(normalised(name)) != 0; }

void NameLog::clear() {
  names_.clear();
  index_.clear();
  ++version_;
}

std::string NameLog::bytes() const {
  char head[24];
  int length = std::snprintf(head, sizeof head, "%d\n", static_cast<int>(names_.size()));
  size_t total = static_cast<size_t>(length);
  for (const std::string& n : names_) total += n.size() + 2;
  std::string out(total, '"');
  char* p = out.data();
  std::memcpy(p, head, static_cast<size_t>(length));
  p += length;
  for (const std::string& n : names_) {
    ++p;  // the opening quote
    for (unsigned char c : n) *p++ = static_cast<char>(c ^ kLogMask);
    ++p;  // the closing quote
  }
  return out;
}

// The count is taken as at most what the file holds: an entry that does not open with
// a double quote, or has no closing one, ends the log.
void NameLog::read(std::string_view bytes) {
  clear();
  size_t p = 0;
  while (p < bytes.size() && (bytes[p] == ' ' || bytes[p] == '\t')) ++p;
  long long count = 0;
  bool negative = p < bytes.size() && bytes[p] == '-';
  if (negative || (p < bytes.size() && bytes[p] == '+')) ++p;
  while (p < bytes.size() && is_digit(bytes[p])) {
    if (count < (1LL << 40)) count = count * 10 + (bytes[p] - '0');
    ++p;
  }
  if (negative) return;
  while (p < bytes.size() && (bytes[p] == '\r' || bytes[p] == '\n')) ++p;
  for (long long k = 0; k < count; ++k) {
    if (p >= bytes.size() || bytes[p] != '"') return;
    size_t close = bytes.find('"', p + 1);
    if (close == std::string_view::npos) return;
    std::string_view masked = bytes.substr(p + 1, std::min(close - p - 1, kNameCap));
    std::string name(masked.size(), '\0');
    for (size_t i = 0; i < masked.size(); ++i)
      name[i] = static_cast<char>(static_cast<unsigned char>(masked[i]) ^ kLogMask);
    add(name);
    p = close + 1;
  }
}

}  // namespace tavorin
