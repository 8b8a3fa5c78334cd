// Decoding .cur and .ani files. Every read is checked against the end of the data.
#include "shell/cursor_file.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace {

// Turns the bytes of a cursor file into ARGB frames and a hotspot. decode_cursor_file tries the
// animated form first and the plain icon container second; both end in decode_container, where
// pick_entry chooses a picture and decode_bitmap unpacks it. An animation is first gathered into
// AniParts, then its icons are decoded once and copied out step by step. Reader's number accessors
// do no bounds check, so has() must cover a range before it is read.
constexpr int kMaxSide = 256;
constexpr uint32_t kMaxSteps = 4096;
constexpr int kJiffyMs = 1000;  // per 60 jiffies

struct Reader {
  std::string_view data;
  bool has(size_t offset, size_t size) const {
    // Comparing with what is left after the offset cannot wrap, as offset + size could with sizes
    // taken from the file.
    return offset <= data.size() && size <= data.size() - offset;
  }
  // The cast keeps bytes above 0x7F from being sign-extended. u16 and u32 build on it low byte
  // first: 34 12 reads as 0x1234.
  uint32_t u8(size_t o) const { return static_cast<uint8_t>(data[o]); }
  uint32_t u16(size_t o) const { return u8(o) | (u8(o + 1) << 8); }
  uint32_t u32(size_t o) const { return u16(o) | (u16(o + 2) << 16); }
  bool tag(size_t o, const char* four) const {
    return has(o, 4) && std::memcmp(data.data() + o, four, 4) == 0;
  }
};

struct IconEntry {
  int width = 0, height = 0, hotspot_x = 0, hotspot_y = 0;
  uint32_t size = 0, offset = 0;
};

bool is_png(const Reader& r, size_t offset) { return r.has(offset, 4) && r.tag(offset, "\x89PNG"); }

// The largest picture of the container that is a bitmap (PNG entries are passed over).
bool pick_entry(const Reader& r, IconEntry& best) {
  if (!r.has(0, 6) || r.u16(0) != 0 || (r.u16(2) != 1 && r.u16(2) != 2)) return false;
  const bool cursor = r.u16(2) == 2;
  const uint32_t count = r.u16(4);
  bool found = false;
  for (uint32_t i = 0; i < count; ++i) {
    size_t e = 6 + 16 * static_cast<size_t>(i);
    // A directory cut short ends the search, but a picture found before the cut still counts.
    if (!r.has(e, 16)) return found;
    IconEntry entry;
    // The directory has one byte per side, so 256 is stored as 0.
    entry.width = r.u8(e) ? static_cast<int>(r.u8(e)) : 256;
    entry.height = r.u8(e + 1) ? static_cast<int>(r.u8(e + 1)) : 256;
    // In an icon these two fields hold other data, so its hotspot stays at 0,0.
    entry.hotspot_x = cursor ? static_cast<int>(r.u16(e + 4)) : 0;
    entry.hotspot_y = cursor ? static_cast<int>(r.u16(e + 6)) : 0;
    entry.size = r.u32(e + 8);
    entry.offset = r.u32(e + 12);
    if (!r.has(entry.offset, entry.size) || is_png(r, entry.offset)) continue;
    // By area as the directory gives it: 48x48 (2304) replaces 32x32 (1024). On a tie the earlier
    // entry stays.
    if (!found || entry.width * entry.height > best.width * best.height) best = entry;
    found = true;
  }
  return found;
}

// Rows are padded to whole 32-bit words: 33 pixels at 1 bit give (33 + 31) / 32 = 2 words, 8
// bytes.
size_t row_bytes(int width, int bits) {
  return ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
}

// The leftmost pixel sits in the high bits: x = 3 at 4 bits starts at bit 12, so byte 1 is shifted
// by 0 and its low half is taken. Works for 1, 4 and 8 bits, which never straddle two bytes.
uint32_t bit_field(const uint8_t* row, int x, int bits) {
  size_t bit = static_cast<size_t>(x) * bits;
  uint32_t byte = row[bit / 8];
  return (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// One bitmap of the container: the colour rows, then the 1-bit AND mask (1 = see-through).
bool decode_bitmap(const Reader& r, const IconEntry& entry, CursorImage::Frame& frame) {
  Reader img{r.data.substr(entry.offset, entry.size)};
  if (!img.has(0, 40)) return false;
  const uint32_t header = img.u32(0);
  const int width = static_cast<int32_t>(img.u32(4));
  // The stored height counts colour and mask rows together, so 64 means a picture 32 high. A
  // negative height is refused below.
  const int height = static_cast<int32_t>(img.u32(8)) / 2;
  const int bits = static_cast<int>(img.u16(14));
  if (header < 40 || img.u32(16) != 0 || width <= 0 || width > kMaxSide || height <= 0 ||
      height > kMaxSide)
    return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // A count of 0 means the full palette, 16 colours at 4 bits.
  uint32_t colours = bits <= 8 ? (img.u32(32) ? img.u32(32) : 1u << bits) : 0;
  if (colours > 256) return false;
  const size_t palette = header, pixels = palette + 4 * static_cast<size_t>(colours);
  const size_t color_stride = row_bytes(width, bits), mask_stride = row_bytes(width, 1);
  const size_t mask = pixels + color_stride * height;
  if (!img.has(pixels, color_stride * height)) return false;
  // Missing colour rows fail the picture, a missing mask does not: it then counts as see-through
  // nowhere.
  const bool has_mask = img.has(mask, mask_stride * height);
  const auto* base = reinterpret_cast<const uint8_t*>(img.data.data());

  frame.width = width;
  frame.height = height;
  frame.argb.assign(static_cast<size_t>(width) * height, 0);
  bool any_alpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom first, so y = 0 reads the last one.
    const uint8_t* row = base + pixels + color_stride * (height - 1 - y);
    const uint8_t* mask_row = has_mask ? base + mask + mask_stride * (height - 1 - y) : nullptr;
    for (int x = 0; x < width; ++x) {
      uint32_t argb;
      if (bits == 32) {
        const uint8_t* p = row + 4 * x;
        argb = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        any_alpha = any_alpha || p[3] != 0;
      } else if (bits == 24) {
        const uint8_t* p = row + 3 * x;
        argb = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      } else {
        uint32_t index = bit_field(row, x, bits);
        // An index past the palette would read pixel data as a colour; it takes colour 0 instead.
        if (index >= colours) index = 0;
        size_t c = palette + 4 * index;
        argb = 0xFF000000u | (img.u8(c + 2) << 16) | (img.u8(c + 1) << 8) | img.u8(c);
      }
      // For 32 bits the mask has to wait: only after the last pixel is it known whether the alpha
      // channel is used. If it is, the mask is ignored.
      if (bits != 32 && mask_row && bit_field(mask_row, x, 1)) argb = 0;
      frame.argb[static_cast<size_t>(y) * width + x] = argb;
    }
  }
  // A 32-bit picture without any alpha relies on its AND mask alone.
  if (bits == 32 && !any_alpha)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t& px = frame.argb[static_cast<size_t>(y) * width + x];
        bool clear = has_mask && bit_field(base + mask + mask_stride * (height - 1 - y), x, 1);
        px = clear ? 0 : (px | 0xFF000000u);
      }
  return true;
}

bool decode_container(std::string_view bytes, CursorImage::Frame& frame, int& hot_x, int& hot_y) {
  Reader r{bytes};
  IconEntry entry;
  if (!pick_entry(r, entry) || !decode_bitmap(r, entry, frame)) return false;
  hot_x = entry.hotspot_x;
  hot_y = entry.hotspot_y;
  return true;
}

// The icons are views into the file's bytes, which must outlive this. Rates and sequence are
// optional and hold one number per step.
struct AniParts {
  uint32_t steps = 0, default_rate = 0;
  bool have_header = false;
  std::vector<std::string_view> icons;
  std::vector<uint32_t> rates, sequence;
};

// The caller has checked the range. Up to three leftover bytes are dropped, and the cap keeps a
// huge chunk from filling memory.
std::vector<uint32_t> read_u32s(const Reader& r, size_t offset, uint32_t size) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i + 4 <= size && out.size() < kMaxSteps; i += 4)
    out.push_back(r.u32(offset + i));
  return out;
}

void read_frame_list(const Reader& r, size_t offset, uint32_t size, AniParts& parts) {
  for (size_t o = offset; r.has(o, 8) && o + 8 <= offset + size;) {
    uint32_t chunk = r.u32(o + 4);
    if (!r.has(o + 8, chunk)) return;
    if (r.tag(o, "icon")) parts.icons.push_back(r.data.substr(o + 8, chunk));
    // Chunks start on even offsets: one of 5 bytes is followed by a pad byte, so the step is 8 + 5
    // + 1 = 14.
    o += 8 + chunk + (chunk & 1);
  }
}

bool read_ani_chunks(const Reader& r, AniParts& parts) {
  if (!r.tag(0, "RIFF") || !r.tag(8, "ACON")) return false;
  for (size_t o = 12; r.has(o, 8);) {
    uint32_t size = r.u32(o + 4);
    // A chunk that runs past the data ends the walk; the parts gathered so far may still be
    // enough.
    if (!r.has(o + 8, size)) break;
    size_t body = o + 8;
    if (r.tag(o, "anih") && size >= 36) {
      parts.have_header = true;
      parts.steps = r.u32(body + 8);
      parts.default_rate = r.u32(body + 28);
    } else if (r.tag(o, "rate")) {
      parts.rates = read_u32s(r, body, size);
    } else if (r.tag(o, "seq ")) {
      parts.sequence = read_u32s(r, body, size);
    } else if (r.tag(o, "LIST") && size >= 4 && r.tag(body, "fram")) {
      read_frame_list(r, body + 4, size - 4, parts);
    }
    o = body + size + (size & 1);
  }
  return parts.have_header && !parts.icons.empty();
}

bool decode_animated(std::string_view bytes, CursorImage& out) {
  Reader r{bytes};
  AniParts parts;
  if (!read_ani_chunks(r, parts)) return false;
  std::vector<CursorImage::Frame> decoded(parts.icons.size());
  for (size_t i = 0; i < parts.icons.size(); ++i) {
    int hx = 0, hy = 0;
    // One icon that cannot be decoded fails the whole animation, as steps refer to icons by index.
    if (!decode_container(parts.icons[i], decoded[i], hx, hy)) return false;
    if (i == 0) {
      out.hotspot_x = hx;
      out.hotspot_y = hy;
    }
  }
  // Without a step count each icon is shown once.
  uint32_t steps =
      parts.steps ? std::min(parts.steps, kMaxSteps) : static_cast<uint32_t>(decoded.size());
  for (uint32_t s = 0; s < steps; ++s) {
    // Steps beyond the sequence, or all of them without one, use their own number as the icon
    // index. Eight steps over four icons therefore fail at step 4 unless a sequence maps them.
    uint32_t index = s < parts.sequence.size() ? parts.sequence[s] : s;
    if (index >= decoded.size()) return false;
    CursorImage::Frame frame = decoded[index];
    uint32_t jiffies = s < parts.rates.size() ? parts.rates[s] : parts.default_rate;
    // The cap comes before the multiplication, so the product stays within 32 bits (at most
    // 60,000,000). 10 jiffies become 10000 / 60 = 166 ms.
    frame.duration_ms = static_cast<int>(std::min<uint32_t>(jiffies, 60000) * kJiffyMs / 60);
    out.frames.push_back(std::move(frame));
  }
  return !out.frames.empty();
}

}  // namespace

bool decode_cursor_file(std::string_view bytes, CursorImage& out) {
  out = CursorImage{};
  if (decode_animated(bytes, out)) return true;
  // A failed animation may have left a hotspot and some frames behind.
  out = CursorImage{};
  CursorImage::Frame frame;
  if (!decode_container(bytes, frame, out.hotspot_x, out.hotspot_y)) return false;
  out.frames.push_back(std::move(frame));
  return true;
}

}  // namespace tavorin
