// Face names to installed Japanese fonts, and the list of fixed-pitch Japanese fonts.
#include "glyphs_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <set>

#include "platform/glyphs.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Our own configuration, released at exit, so that nothing of fontconfig outlives us.
struct FontConfiguration {
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~FontConfiguration() {
    if (config) FcConfigDestroy(config);
  }
};

// Built on the first call and shared by matching and listing, so the font scan runs once per
// process.
FcConfig* config() {
  static FontConfiguration the_configuration;
  return the_configuration.config;
}

bool looks_like_mincho(const std::string& utf8) {
  std::string lower = utf8;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower.find("明朝") != std::string::npos || lower.find("mincho") != std::string::npos ||
         lower.find("serif") != std::string::npos;
}

// A matched font is usable only when it has Japanese glyphs (あ and 漢).
bool covers_japanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6F22);
}

// Fontconfig answers with the nearest font it has, not with a failure, so the result is checked
// for Japanese glyphs before it is accepted. An empty path tells find_font_file to try its next
// choice.
FontFile match(const std::string& family, const char* generic, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Families are tried in the order they were added, so the generic one counts only after the
  // requested face.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions must run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config(), pattern, &result);
  FontFile out;
  FcChar8* file = nullptr;
  int index = 0;
  if (font && covers_japanese(font) &&
      FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed
    // below.
    out.path = reinterpret_cast<const char*>(file);
    out.index = index;
  }
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return out;
}

}  // namespace

FontFile find_font_file(const std::string& sjis_face, bool bold) {
  std::string face = sjis_face;
  if (!face.empty() && face[0] == '@') face.erase(0, 1);
  std::string utf8 = sjis_to_utf8(face);
  const char* generic = looks_like_mincho(utf8) ? "serif" : "sans-serif";
  // Each further attempt loosens the request: the named face with its generic family, the generic
  // family alone, then sans-serif. The path stays empty only when all of them fail.
  FontFile found = match(utf8, generic, bold);
  if (found.path.empty()) found = match("", generic, bold);
  if (found.path.empty()) found = match("", "sans-serif", bold);
  return found;
}

std::vector<std::string> list_fixed_pitch_japanese_fonts(int limit) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* fonts = FcFontList(config(), pattern, wanted);
  // Keeps one entry for a family listed several times, and orders the names by their Shift-JIS
  // bytes.
  std::set<std::string> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    // A font that states no spacing keeps this value and is left out, as it lies below FC_DUAL;
    // dual-width, monospaced and character-cell fonts pass.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
    FcChar8* family = nullptr;
    if (spacing < FC_DUAL ||
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
      continue;
    // A family whose name has no Shift-JIS form is skipped, since the returned names are in that
    // encoding.
    std::string sjis;
    if (utf8_to_sjis(reinterpret_cast<const char*>(family), sjis) && !sjis.empty() &&
        sjis[0] != '@')
      families.insert(sjis);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  std::vector<std::string> out(families.begin(), families.end());
  // A negative limit means no limit. With 30 names and a limit of 20, the first 20 in byte order
  // remain.
  if (limit >= 0 && static_cast<int>(out.size()) > limit) out.resize(limit);
  return out;
}

}  // namespace platform

}  // namespace tavorin
