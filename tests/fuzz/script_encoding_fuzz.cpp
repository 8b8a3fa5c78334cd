// Fuzz target: any bytes as a UTF-8 script. The test for UTF-8 text must answer the same
// whatever pieces the bytes arrive in, and the conversion must agree with converting
// the whole at once: equal when it completes, else the part before the character that
// failed. The first byte chooses the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script_encoding.h"
#include "platform/text_encoding.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t piece_size = size > 0 ? 1 + data[0] % 70 : 1;

  Utf8Sniffer whole, pieces;
  whole.add(bytes);
  for (size_t at = 0; at < bytes.size(); at += piece_size) pieces.add(bytes.substr(at, piece_size));
  if (whole.looks_like_utf8() != pieces.looks_like_utf8()) __builtin_trap();

  std::string at_once;
  bool clean = platform::utf8_to_sjis(bytes, at_once);
  Utf8Conversion converted = utf8_script_to_sjis(bytes);
  if (converted.complete != clean) __builtin_trap();
  if (clean && converted.sjis != at_once) __builtin_trap();
  // Converting at once marks each failure with '?' and goes on.
  if (!clean && !at_once.starts_with(converted.sjis)) __builtin_trap();
  return 0;
}

}  // namespace tavorin
