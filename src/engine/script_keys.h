// The one-byte keys of the encoded script files and the mask of the name logs, shared
// by the engine and the script tool so that both always agree.
#pragma once

#include <cstdint>

namespace tavorin {

// Every byte of tavotxt.dat / tavotxt.zat is stored XORed with its file's key.
constexpr uint8_t kDatScriptKey = 0xDD;
constexpr uint8_t kZatScriptKey = 0x5A;

// The name logs mask each name byte with the .dat key; only 0xFF (never a byte of a
// Shift-JIS name) turns into the double quote that ends an entry.
constexpr uint8_t kNameLogMask = kDatScriptKey;

}  // namespace tavorin
