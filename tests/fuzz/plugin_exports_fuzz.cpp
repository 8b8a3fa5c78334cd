// Fuzzes the exports as a plug-in may call them: any order, any sprite numbers, cells,
// opacities, positions, scales and angles, handles the engine gave out and values it did
// not, null pointers, and records that AllocDIB never filled. No call may crash or reach
// outside a picture (the sanitizers watch), every copy AllocDIB hands out is taken back
// by FreeDIB exactly once, and an error raised inside an export waits for the entry.
//
// The input is a list of calls: one byte chooses the export, the next bytes its
// arguments (each a 32-bit value, or a byte that picks a handle, a record or a name).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/program.h"
#include "fuzz_game.h"
#include "graphics/image_loader.h"
#include "graphics/parts.h"
#include "graphics/plugin_boundary.h"
#include "graphics/scene.h"
#include "graphics/surface_handles.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"
#include "tavorin/plugin_exports.h"

namespace tavorin {

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t value() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | byte();
    return static_cast<int32_t>(v);
  }
  // Small values most of the time, so that the calls land on the pictures.
  int32_t number() {
    const uint8_t kind = byte();
    return kind < 200 ? int32_t(kind) - 20 : value();
  }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

uint8_t stray_bytes[16];

TavoSurface handle(uint8_t pick) {
  switch (pick % 6) {
    case 0:
      return TavoGetDestDC();
    case 1:
      return TavoGetSrcDC();
    case 2:
      return window_handle();
    case 3:
      return nullptr;
    case 4:
      return reinterpret_cast<TavoSurface>(stray_bytes);
    default:
      return reinterpret_cast<TavoSurface>(uintptr_t(pick) * 4096);
  }
}

const char* const kImages[] = {"a.bmp", ":a/2,0,3;a.bmp", "missing.bmp", "", ":c;p8.bmp", "*3"};

void make_scene() {
  FuzzGame& game = FuzzGame::get();
  game.write("a.bmp", platform::bmp24_file(40, 10, [](int x, int y) {
               return uint32_t(x * 6) << 16 | uint32_t(y * 20);
             }));
  std::string palette;
  for (int i = 0; i < 3; ++i) palette += std::string{char(i * 80), 0, char(255 - i * 80), 0};
  game.write("p8.bmp", platform::bmp_file({3, 2, 8, 0, platform::kNoOptionalFields}, palette,
                                          std::string("\0\1\2\0\2\1\0\0", 8)));
  program.ScreenWidth = 64;
  program.ScreenHeight = 48;
  std::string error;
  platform::create_window(64, 48, error);
  picture_pass_defaults();
  scene_pass_defaults();
  create_screen_surfaces();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    connect_layers();
    program_hooks.destroy_main_window = [](int status) { throw ProgramExit{status}; };
    make_scene();
    return true;
  }();
  if (!ready) __builtin_trap();
  scene_run_reset();
  for (int n : {0, 5, 999}) {
    scene.Sprites[n].name = kImages[n % 3 == 0 ? 1 : 4];
    load_image(scene.Sprites[n].surface, scene.Sprites[n].name);
    scene.Sprites[n].visible = 1;
  }

  Reader in(data, size);
  std::vector<TavoDibRecord> records(3, TavoDibRecord{0, 0, 0, nullptr});
  try {
    plugin_entry([&] {
      while (in.more()) {
        const uint8_t op = in.byte();
        TavoDibRecord* record = (op >> 5) == 7 ? nullptr : &records[(op >> 5) % 3];
        switch (op % 20) {
          case 0: {
            if (record) FreeDIB(record);  // a plug-in that keeps its copies frees them first
            const uint8_t pick = in.byte();
            AllocDIB(record, pick % 7 == 6 ? nullptr : kImages[pick % 6]);
            break;
          }
          case 1: {
            TavoDibRecord foreign{1, 1, 0, stray_bytes};  // never the engine's
            TavoDibRecord* target = in.byte() == 0 ? &foreign : record;
            const bool engines = target && target->bits && target != &foreign;
            FreeDIB(target);
            if (engines && target->bits && !plugin_boundary.pending) __builtin_trap();
            if (foreign.bits != stray_bytes) __builtin_trap();
            break;
          }
          case 2:
            BltBGTo(handle(in.byte()));
            break;
          case 3:
            BltSpriteTo(handle(in.byte()), in.number());
            break;
          case 4:
            DrawBG();
            break;
          case 5:
            DrawBG2(in.number(), in.number(), in.number(), in.number(), in.number());
            break;
          case 6:
            DrawClear();
            break;
          case 7:
            DrawFill(in.number(), in.number(), in.number());
            break;
          case 8:
            DrawSP(in.number(), in.number(), in.number(), in.number(), in.number());
            break;
          case 9:
            DrawSP2(in.number(), in.number(), in.number(), in.number(), in.number(), in.number(),
                    in.number(), in.number());
            break;
          case 10: {
            int32_t w, h, c;
            const uint8_t nulls = in.byte();
            GetSpriteData(in.number(), nulls & 1 ? nullptr : &w, nulls & 2 ? nullptr : &h,
                          nulls & 4 ? nullptr : &c);
            break;
          }
          case 11:
            RenderSprite(in.number(), in.number(), in.number(), in.number(), in.number());
            break;
          case 12:
            TavoDoEvents();
            break;
          case 13: {
            char face[TAVO_FACE_NAME_SIZE];
            int32_t index;
            const uint8_t nulls = in.byte();
            TavoGetFontType(nulls & 1 ? nullptr : face, nulls & 2 ? nullptr : &index);
            break;
          }
          case 14: {
            int32_t w, h;
            TavoGetWindowSize(in.byte() & 1 ? nullptr : &w, &h);
            break;
          }
          case 15:
            TavoRefreshWindow();
            break;
          case 16: {
            char path[256];
            int32_t position, length;
            TAVGetFile(in.byte() & 1 ? nullptr : "a.bmp", path, &position, &length);
            break;
          }
          default:
            TavoGetDestDC(), TavoGetSrcDC(), TavoGetWindow();
            break;
        }
      }
    });
  } catch (const ProgramExit&) {
    // An error inside an export: raised once the entry was over, and nothing kept.
    if (plugin_boundary.pending) __builtin_trap();
  }
  // What the calls left allocated goes back, and is gone.
  for (TavoDibRecord& r : records) {
    FreeDIB(&r);
    if (r.bits) __builtin_trap();
  }
  return 0;
}

}  // namespace tavorin
