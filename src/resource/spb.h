// The SPB picture coding (method 1 and .spb files): a 24-bit picture rebuilt plane by
// plane from small signed differences along a serpentine scan.
#pragma once

#include <cstdint>
#include <string>

#include "resource/byte_source.h"
#include "resource/dib.h"

namespace tavorin {

// The fewest bytes in which a complete stream of a w × h picture can be coded.
uint64_t spb_min_stream_bytes(uint32_t width, uint32_t height);

// Decodes a stream at the source into `out` (24 bits, bottom-up rows). The stream may
// run on past `available` bytes (reading 1 bits after the end of the source), but a
// header whose size cannot be coded in `available` bytes, an empty picture, or one over
// the picture cap or beyond the picture budget is refused with `error` set and `out`
// left empty.
bool spb_decode(ByteSource& source, uint64_t available, Dib& out, std::string& error);

}  // namespace tavorin
