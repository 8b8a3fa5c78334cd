// load_image: an image string parsed, its file found (plain, TAV archive, expanded
// resource), decoded by its extension, joined with its mask and filtered.
#include "graphics/image_loader.h"

#include "engine/engine_hooks.h"
#include "engine/interpreter.h"
#include "graphics/graphics_hooks.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/variables.h"
#include "graphics/image_decoders.h"
#include "graphics/image_string.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/game_files.h"
#include "resource/resource.h"

namespace tavorin {

// Shared by every load, nested mask loads included; load_image_into switches MissingFileDummy on
// here for the length of one call.
PictureSettings pictures;

namespace {

using platform::sjis;

constexpr int kNotAnimated = 0xFFFFFF;

[[noreturn]] void error_with_name(const char* title, const char* format, const std::string& name) {
  report_error(sjis(title), format_message(sjis(format).c_str(), name.c_str()));
}
[[noreturn]] void cannot_open(const std::string& name) {
  error_with_name("ロードエラー", "ファイル%sを開けません。", name);
}
[[noreturn]] void jpeg_error() {
  report_error(sjis("エラー"), sjis("JPEGがロード出来ません。OLEが使えません"));
}

// The error cases need no break, because report_error does not come back; error_with_name, itself
// [[noreturn]], depends on the same thing.
void report_parse_error(ImageStringError e) {
  switch (e) {
    case ImageStringError::None:
      return;
    case ImageStringError::Tag:
      report_error(sjis("タグエラー"), sjis("タグの指定がおかしいです。"));
    case ImageStringError::Colour:
      report_error(
          sjis("構文エラー"),
          sjis("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
    case ImageStringError::SpriteColour:
      report_error(sjis("エラー"), sjis("画像タグ:sの次は色指定#rrggbbです。"));
  }
}

// JpegMode counts as quiet because load_image still has its jpg retry to make, and reports the
// failure itself if that finds nothing either.
bool quiet_missing() { return pictures.JpegMode || pictures.NoLoadError; }

// A picture that cannot be found, under MissingFileDummy: 2 × 2 and black.
void make_dummy(Surface& s) { surface_create(s, 2, 2, 24); }

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The text after the last dot; a name without a dot from its second character on.
std::string extension_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) return lower(name.substr(dot + 1));
  return name.size() > 1 ? lower(name.substr(1)) : std::string();
}

// The archive branches go by these letters and not by the dot: "photo.jpeg" gives "peg", so it is
// expanded to a file first and only then recognised as a JPEG by decode_file.
std::string last_three(const std::string& name) {
  return name.size() >= 3 ? lower(name.substr(name.size() - 3)) : std::string();
}

// Runs before the file is decoded, so that join_mask and apply_filters can already rely on the
// cell count. The animation clock starts only for a tag that has a cell part.
void apply_tag(Surface& s, const ImageTag& t) {
  s.trans_mode = t.trans_mode;
  s.key_red = t.key_red;
  s.key_green = t.key_green;
  s.key_blue = t.key_blue;
  s.key_index = t.key_index;
  s.cell_count = t.cell_count;
  s.cell_time = t.cell_time;
  s.cell_times = t.cell_times;
  s.anim_mode = t.anim_mode;
  if (t.cell_part) s.anim_start = platform::now_ms();
}

// The text comes from a string variable when the tag names one (index 0 or more), otherwise from
// the place of the file name. The picture gets one cell per colour, and the values set after
// rendering replace those apply_tag took from the tag.
void render_text_sprite(Surface& s, const ImageTag& t) {
  StringImageRequest request;
  request.text = t.sprite_variable >= 0 ? str_var(t.sprite_variable) : t.file_name;
  request.colours = t.sprite_colours;
  request.explicit_metrics = t.sprite_size;
  request.cell_width = t.sprite_width;
  request.cell_height = t.sprite_height;
  request.spacing = t.sprite_spacing;
  request.style = t.sprite_extra;
  const SpriteFont& font = pictures.sprite_font;
  // A width of -1 marks spfont as never used; the other font fields mean nothing then.
  request.spfont_set = font.width != -1;
  request.spfont_face = font.face;
  request.spfont_width = font.width;
  request.spfont_height = font.height;
  request.spfont_pitch = font.advance_x;
  request.spfont_bold = font.bold != 0;
  request.spfont_shadow = font.shadow != 0;
  graphics_hooks.render_string_image(s, request);
  s.premultiplied = true;
  s.trans_mode = TRANS_ALPHA;
  s.cell_count = static_cast<int>(t.sprite_colours.size());
  s.cell = 0;
  s.cell_time = kNotAnimated;
  s.anim_mode = 3;
  s.anim_start = platform::now_ms();
}

bool read_jpeg_file(const std::string& path, Surface& s) {
  std::string bytes;
  return platform::read_whole_file(path, bytes) && read_jpeg(bytes, s);
}

// Entries have the form "plugin.dll|ext". The part behind the bar must equal the extension
// exactly, and `extension` arrives in lower case; the first match wins.
const std::string* plugin_for(const std::string& extension) {
  for (const std::string& entry : pictures.SpiPlugins) {
    const size_t bar = entry.find('|');
    if (bar != std::string::npos && entry.compare(bar + 1, std::string::npos, extension) == 0)
      return &entry;
  }
  return nullptr;
}

// Decodes the file on disk at `path` by the extension of the script's `name`.
void decode_file(Surface& s, const std::string& name, const std::string& path) {
  const std::string extension = extension_of(name);
  std::string spb_error;
  if (extension == "jpg" || extension == "jpeg") {
    // Only a JPEG failure is reported on the spot. The other decoders' results are not looked at
    // here; a surface left without a picture is dealt with in parse_and_load.
    if (!read_jpeg_file(path, s)) jpeg_error();
  } else if (extension == "spb") {
    spb_decode_file(path, s.dib, spb_error);
  } else if (extension == "bmp") {
    read_bmp_file(path, s);
  } else if (const std::string* plugin = plugin_for(extension)) {
    read_with_plugin(plugin->substr(0, plugin->find('|')), path, s);
  } else if (!quiet_missing()) {
    cannot_open(name);
  }
}

void not_in_archive(const std::string& name) {
  error_with_name("エラー", "TAVアーカイブからファイル%sがみつかりません", name);
}

void jpeg_from_archive(Surface& s, const std::string& name) {
  TavEntry entry;
  if (tav_find(name, entry) < 0) {
    // Under JpegMode the surface stays empty, which is what makes load_image try its second name.
    if (quiet_missing()) return;
    if (!pictures.MissingFileDummy) not_in_archive(name);
    make_dummy(s);
    return;
  }
  std::vector<uint8_t> bytes;
  if (!read_tav_entry(entry, bytes) ||
      !read_jpeg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), s))
    jpeg_error();
}

void bmp_from_archive(Surface& s, const std::string& name) {
  TavEntry entry;
  if (tav_find(name, entry) < 0) {
    // The dummy comes before the quiet return, so with MissingFileDummy on a missing bmp counts as
    // loaded and load_image makes no jpg retry.
    if (pictures.MissingFileDummy) return make_dummy(s);
    if (quiet_missing()) return;
    not_in_archive(name);
  }
  std::string spb_error;
  std::vector<uint8_t> bytes;
  // The entry's method picks the decoder, whatever the name says: a ".bmp" entry may hold SPB
  // data, which is decoded straight into the surface.
  switch (entry.method) {
    case TAV_SPB:
      spb_decode_entry(entry, s.dib, spb_error);
      return;
    case TAV_LZSS:
      if (read_tav_entry(entry, bytes))
        read_bmp(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), s);
      return;
    case TAV_STORED:
      report_error(sjis("エラー"), sjis("BMPが圧縮されていません"));
    default:
      return;
  }
}

// Finds and decodes the file. False when the load stops here without a word (a name
// found nowhere while noloaderror or jpegmode is on).
bool find_and_decode(Surface& s, const std::string& name) {
  // A plain file wins over an archive entry of the same name.
  if (auto plain = find_plain_file(name)) {
    decode_file(s, name, *plain);
    return true;
  }
  const std::string tail = last_three(name);
  if (resource_settings.archive_mode && tail == "jpg") {
    jpeg_from_archive(s, name);
    return true;
  }
  if (resource_settings.archive_mode && tail == "bmp") {
    bmp_from_archive(s, name);
    return true;
  }
  std::string path;
  if (!expand_from_archives(name, path)) {
    if (pictures.MissingFileDummy) {
      make_dummy(s);
      return true;
    }
    if (quiet_missing()) return false;
    cannot_open(name);
  }
  decode_file(s, name, path);
  // The path is that of the copy expand_from_archives made, no longer needed once the pixels are
  // in the surface.
  platform::remove_file(path);
  return true;
}

// `:m`: the picture and its mask side by side, as one alpha picture.
void join_mask(Surface& s, const std::string& mask_file) {
  if (s.cell_count > 1)
    report_error(sjis("エラー"),
                 sjis("画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。"));
  if (!s.has_picture()) return;
  // With w = 100 the joined picture is 200 wide: colours in columns 0 to 99, mask in columns 100
  // to 199.
  const int w = cell_width(s), h = s.dib.height;
  Surface joined, mask;
  if (!surface_create(joined, 2 * w, h, 24)) {
    surface_reset(s);
    return;
  }
  // The mask goes through the full loader, so it can have a tag of its own and gets the same
  // treatment when its file is missing.
  load_image(mask, mask_file);
  surface_copy(joined, 0, 0, w, h, s, 0, 0);
  surface_copy(joined, w, 0, w, h, mask, 0, 0);
  // `s` can be emptied only now that `joined` holds its pixels; it is then made anew at double
  // width and filled from there.
  surface_reset(s);
  surface_create(s, 2 * w, h, 24);
  surface_copy(s, 0, 0, 2 * w, h, joined, 0, 0);
  s.trans_mode = TRANS_ALPHA;
}

// A factor of 255 leaves the value as it is, and the division rounds down: 200 with factor 128
// gives 100. Larger factors brighten up to the cap, so 200 with 510 would be 400 and becomes 255.
// The product is formed in long long so that a big factor cannot overflow.
uint8_t scaled(int v, int factor) {
  return static_cast<uint8_t>(std::min<long long>(255, 1LL * v * factor / 255));
}

// Filters touch the first cell only (the colour half of an alpha picture).
void apply_filters(Surface& s, const ImageFilters& f) {
  // A red value of 0 or more switches on the whole colour filter; a negative brightness means no
  // brightness filter.
  const bool rgb = f.red >= 0;
  if ((f.brightness < 0 && !rgb) || !s.has_picture()) return;
  // A colour filter on a picture that is not 24-bit is a script error, while brightness alone is
  // silently skipped by the next test.
  if (rgb && s.dib.bit_count != 24)
    report_error(sjis("エラー"), sjis("フルカラー画像以外ではフィルタはかけられません"));
  if (s.dib.bit_count != 24) return;
  const int columns = cell_width(s);
  for (int y = 0; y < s.dib.height; ++y) {
    // The pointer is set afresh for each row, since the loop may stop after the first cell, short
    // of the row's end.
    uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y);
    for (int x = 0; x < columns; ++x, p += 3) {
      // Brightness comes first and the colour factors work on its result: a red byte of 200 with
      // both factors at 128 goes to 100, then to 50. Pixels are stored blue, green, red.
      if (f.brightness >= 0)
        for (int c = 0; c < 3; ++c) p[c] = scaled(p[c], f.brightness);
      if (rgb) {
        p[0] = scaled(p[0], f.blue);
        p[1] = scaled(p[1], f.green);
        p[2] = scaled(p[2], f.red);
      }
    }
  }
}

// bmp → jpg on the letters after the last dot (lower case only; png becomes gng).
std::string jpeg_retry_name(std::string name) {
  const size_t dot = name.rfind('.');
  size_t at = dot == std::string::npos ? 1 : dot + 1;
  // The position moves on only after a match. "cg.bmp" turns b into j, m into p and the last p
  // into g; "cg.jpg" stops matching at its j and stays unchanged.
  auto rewrite = [&](char from, char to) {
    if (at < name.size() && name[at] == from) {
      name[at] = to;
      return ++at, true;
    }
    return false;
  };
  rewrite('b', 'j');
  rewrite('m', 'p');
  if (at < name.size() && name[at] == 'p') name[at] = 'g';
  return name;
}

}  // namespace

void parse_and_load(Surface& s, const std::string& image_string) {
  // The same string again only rewinds to the first cell. As the name is stored before decoding,
  // this also holds for a load that quietly found nothing: it is not tried again.
  if (!s.name.empty() && s.name == image_string) {
    s.cell = 0;
    return;
  }
  surface_reset(s);
  s.name = image_string;
  s.trans_mode = pictures.DefaultTransMode;

  const ImageStringParse parsed = parse_image_string(image_string, pictures.DefaultTransMode);
  const ImageTag& tag = parsed.tag;
  // A layer placeholder needs no file, only a 1 × 1 picture, and leaves before parse errors are
  // reported or the tag is applied.
  if (tag.layer_placeholder) {
    surface_create(s, 1, 1, 24);
    s.trans_mode = TRANS_LEFT_TOP;
    return;
  }
  report_parse_error(parsed.error);
  apply_tag(s, tag);
  // Text sprites stop here, so neither a mask nor the filters are applied to them.
  if (tag.text_sprite) return render_text_sprite(s, tag);

  if (interp.file_log_on) engine_hooks.record_file(tag.file_name);
  // False skips the load-failed error below, which is how a missing file stays silent.
  if (!find_and_decode(s, tag.file_name)) return;
  if (tag.has_mask) join_mask(s, tag.mask_file);
  // Under JpegMode the empty surface goes back to load_image, which retries and has its own error.
  if (!s.has_picture() && !pictures.JpegMode) report_error(sjis("エラー"), sjis("ロード失敗!"));
  // Filtering follows the mask join, so that the mask half is already a separate part that the
  // filters leave alone.
  apply_filters(s, tag.filters);
}

void load_image(Surface& s, const std::string& image_string) {
  note_screen_drawn();
  parse_and_load(s, image_string);
  if (!pictures.JpegMode || s.has_picture()) return;
  // The rewrite works on the last dot of the whole image string. After a changed name has loaded,
  // the surface no longer carries the original string, so asking for that again loads afresh.
  const std::string retry = jpeg_retry_name(image_string);
  parse_and_load(s, retry);
  if (!s.has_picture()) report_error(sjis("ロードエラー(JPEGMODE)"), retry);
}

bool load_image_into(Surface& target, const std::string& image, bool missing_is_dummy) {
  // Saved and put back because the setting is shared. While it is on it also covers a mask file;
  // passing false does not switch off a setting that was already on.
  bool saved = pictures.MissingFileDummy;
  if (missing_is_dummy) pictures.MissingFileDummy = true;
  load_image(target, image);
  pictures.MissingFileDummy = saved;
  return target.has_picture();
}

}  // namespace tavorin
