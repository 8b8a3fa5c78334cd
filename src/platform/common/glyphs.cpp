// The glyph service: FreeType rasterising of Shift-JIS characters at a requested cell
// size, with HarfBuzz's vertical forms for vertical writing.
#include "platform/glyphs.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <memory>
#include <tuple>

#include "glyphs_fonts.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

struct OpenFont {
  FontRequest request;
  std::string path;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // only for vertical fonts
  int ascent_px = 0;            // baseline from the top of the cell
};

struct GlyphService {
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<OpenFont>> fonts;  // handle = index + 1
  std::map<std::tuple<std::string, int, int, bool, bool>, FontHandle> by_request;

  ~GlyphService() {
    for (auto& f : fonts) {
      if (f->shaper) hb_font_destroy(f->shaper);
      if (f->face) FT_Done_Face(f->face);
    }
    if (library) FT_Done_FreeType(library);
  }
};

GlyphService& service() {
  static GlyphService the_service;
  if (!the_service.library) FT_Init_FreeType(&the_service.library);
  return the_service;
}

OpenFont* font_of(FontHandle handle) {
  auto& fonts = service().fonts;
  if (handle < 1 || handle > static_cast<int>(fonts.size())) return nullptr;
  return fonts[handle - 1].get();
}

// The design units of the cell height: ascender down to descender.
void cell_units(FT_Face face, long& ascent, long& descent) {
  ascent = face->ascender;
  descent = -face->descender;
  if (ascent + descent <= 0) {
    ascent = face->units_per_EM;
    descent = 0;
  }
}

long full_width_units(FT_Face face) {
  FT_UInt glyph = FT_Get_Char_Index(face, 0x3042);  // あ
  FT_Fixed advance = 0;
  if (glyph && FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0 && advance > 0)
    return advance;
  return face->units_per_EM;
}

// Scales the face so that a full-width advance is cell_width and the cell height is
// cell_height pixels.
bool size_face(OpenFont& font) {
  long ascent = 0, descent = 0;
  cell_units(font.face, ascent, descent);
  long width_units = full_width_units(font.face);
  FT_Size_RequestRec size{};
  size.type = FT_SIZE_REQUEST_TYPE_SCALES;
  size.width =
      static_cast<FT_Long>((static_cast<long long>(font.request.cell_width) << 22) / width_units);
  size.height = static_cast<FT_Long>((static_cast<long long>(font.request.cell_height) << 22) /
                                     (ascent + descent));
  if (FT_Request_Size(font.face, &size) != 0) return false;
  font.ascent_px = static_cast<int>(static_cast<long long>(font.request.cell_height) * ascent /
                                    (ascent + descent));
  return true;
}

// One character of CP932 text as a Unicode code point (0 when it does not decode).
uint32_t code_point(const char* sjis, int length) {
  std::string utf8 = sjis_to_utf8(std::string_view(sjis, length));
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t n = utf8.size();
  if (n == 0) return 0;
  if (u[0] < 0x80) return u[0];
  if (n >= 2 && (u[0] & 0xE0) == 0xC0) return ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
  if (n >= 3 && (u[0] & 0xF0) == 0xE0)
    return ((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
  if (n >= 4)
    return ((u[0] & 0x07) << 18) | ((u[1] & 0x3F) << 12) | ((u[2] & 0x3F) << 6) | (u[3] & 0x3F);
  return 0;
}

// The glyph for a character, with the vertical form substituted in vertical fonts.
FT_UInt glyph_index(OpenFont& font, uint32_t cp) {
  if (!font.shaper) return FT_Get_Char_Index(font.face, cp);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, &cp, 1, 0, 1);
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_buffer_set_script(buffer, HB_SCRIPT_HIRAGANA);
  hb_buffer_set_language(buffer, hb_language_from_string("ja", 2));
  hb_feature_t vert[2];
  hb_feature_from_string("vert", -1, &vert[0]);
  hb_feature_from_string("vrt2", -1, &vert[1]);
  hb_shape(font.shaper, buffer, vert, 2);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  FT_UInt glyph = count > 0 ? info[0].codepoint : 0;
  hb_buffer_destroy(buffer);
  return glyph;
}

// Draws the glyph's monochrome bitmap into `out` with its origin at the pen and the
// baseline at the font's ascent; `turn` rotates it 90° clockwise, the pen then moving
// down the cell instead of across. Returns the advance in pixels.
int draw_one(OpenFont& font, uint32_t cp, int pen, bool turn, GlyphBitmap& out) {
  FT_UInt glyph = glyph_index(font, cp);
  if (FT_Load_Glyph(font.face, glyph,
                    FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) != 0)
    return 0;
  if (FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_MONO) != 0) return 0;
  FT_GlyphSlot slot = font.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned row = 0; row < bm.rows; ++row) {
    const unsigned char* bits = bm.buffer + static_cast<long>(row) * bm.pitch;
    int down = font.ascent_px - slot->bitmap_top + static_cast<int>(row);
    // A row wholly above or below the cell has nothing to draw across.
    if (!turn && (down < 0 || down >= out.height)) continue;
    for (unsigned byte = 0; byte < (bm.width + 7) / 8; ++byte) {
      // Eight pixels at a time: most of a glyph's bytes are empty.
      if (!bits[byte]) continue;
      for (unsigned col = byte * 8; col < std::min(bm.width, byte * 8 + 8); ++col) {
        if (!(bits[byte] & (0x80 >> (col & 7)))) continue;
        int across = slot->bitmap_left + static_cast<int>(col);
        int x = turn ? out.height - 1 - down : pen + across;
        int y = turn ? pen + across : down;
        if (x < 0 || y < 0 || x >= out.width || y >= out.height) continue;
        out.pixels[static_cast<size_t>(y) * out.width + x] = 255;
      }
    }
  }
  return static_cast<int>((slot->advance.x + 32) >> 6);
}

}  // namespace

FontHandle open_font(const FontRequest& request) {
  if (request.cell_width <= 0 || request.cell_height <= 0) return 0;
  std::string face = request.face;
  if (!face.empty() && face[0] == '@') face.erase(0, 1);
  GlyphService& s = service();
  auto key = std::make_tuple(face, request.cell_width, request.cell_height, request.bold,
                             request.vertical);
  if (auto it = s.by_request.find(key); it != s.by_request.end()) return it->second;

  FontFile file = find_font_file(face, request.bold);
  auto font = std::make_unique<OpenFont>();
  font->request = request;
  font->request.face = face;
  font->path = file.path;
  if (file.path.empty() || FT_New_Face(s.library, file.path.c_str(), file.index, &font->face) != 0)
    return 0;
  if (!size_face(*font)) {
    FT_Done_Face(font->face);
    return 0;
  }
  if (request.vertical) font->shaper = hb_ft_font_create_referenced(font->face);
  s.fonts.push_back(std::move(font));
  FontHandle handle = static_cast<FontHandle>(s.fonts.size());
  s.by_request[key] = handle;
  return handle;
}

void close_font(FontHandle) {}

std::string font_file(FontHandle handle) {
  OpenFont* font = font_of(handle);
  return font ? font->path : std::string();
}

bool rasterize_glyph(FontHandle handle, const char* sjis, int length, GlyphBitmap& out) {
  OpenFont* font = font_of(handle);
  if (!font || length <= 0) return false;
  out.width = font->request.cell_width;
  out.height = font->request.cell_height;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  const auto first = static_cast<unsigned char>(sjis[0]);
  if (is_sjis_lead(first) && length >= 2) {
    uint32_t cp = code_point(sjis, 2);
    if (cp == 0) return false;
    draw_one(*font, cp, 0, false, out);
    return true;
  }
  int pen = 0;
  for (int i = 0; i < length && i < 2; ++i) {
    uint32_t cp = code_point(sjis + i, 1);
    if (cp == 0) continue;
    pen += draw_one(*font, cp, pen, font->request.vertical, out);
  }
  return true;
}

}  // namespace platform

}  // namespace tavorin
