// Shift-JIS (code page 932) <-> UTF-8 through iconv.
#include "platform/text_encoding.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace tavorin {

namespace platform {

namespace {

// Opening a converter costs far more than a short conversion, so each direction is
// opened once and shared (under a lock: the audio thread may convert names too).
struct Converters {
  std::mutex lock;
  iconv_t to_utf8 = (iconv_t)-1;
  iconv_t to_sjis = (iconv_t)-1;
};
Converters converters;

// Converts as much as it can; an unconvertible sequence is replaced by `replacement`
// after skipping `skip` bytes (one character's worth in the source encoding).
bool convert(const char* to, const char* from, std::string_view in, std::string& out,
             std::string_view replacement, bool sjis_source) {
  std::lock_guard<std::mutex> guard(converters.lock);
  iconv_t& cd = sjis_source ? converters.to_utf8 : converters.to_sjis;
  if (cd == (iconv_t)-1) cd = iconv_open(to, from);
  if (cd == (iconv_t)-1) {
    out.assign(in);
    return false;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  bool clean = true;
  out.clear();
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[4096];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (r != (size_t)-1) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one source character and mark it.
    clean = false;
    out.append(replacement);
    size_t skip = 1;
    if (sjis_source) {
      if (is_sjis_lead(static_cast<unsigned char>(*src)) && src_left >= 2) skip = 2;
    } else {
      unsigned char lead = static_cast<unsigned char>(*src);
      skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (skip > src_left) skip = src_left;
    }
    src += skip;
    src_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return clean;
}

}  // namespace

std::string sjis_to_utf8(std::string_view sjis) {
  std::string out;
  convert("UTF-8", "CP932", sjis, out, "\xEF\xBF\xBD", true);
  return out;
}

bool utf8_to_sjis(std::string_view utf8, std::string& out) {
  return convert("CP932", "UTF-8", utf8, out, "?", false);
}

const std::string& sjis(const char* utf8_literal) {
  // Keyed by the literal's address: each literal of the source is converted once, and
  // the strings live as long as the program, so references stay valid.
  static std::mutex lock;
  static std::map<const char*, std::unique_ptr<std::string>> cache;
  std::lock_guard<std::mutex> guard(lock);
  auto& slot = cache[utf8_literal];
  if (!slot) slot = std::make_unique<std::string>(utf8_to_sjis(std::string_view(utf8_literal)));
  return *slot;
}

}  // namespace platform

}  // namespace tavorin
