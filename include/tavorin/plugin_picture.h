/* Picture plug-ins (GetPicture) and the handle that names an engine surface.
 *
 * A picture plug-in is a shared library that a game names with the `spi` command
 * ("plugin.dll|ext"; plugin.dll is looked for as plugin.so first). The engine hands it
 * every picture file whose extension is "ext" and calls its GetPicture export once per
 * load, on the main thread.
 *
 * Pictures cross the boundary in the device-independent layout the engine keeps itself:
 * a 40-byte TavoBitmapInfoHeader (biSize 40, biPlanes 1, biCompression 0, biHeight > 0
 * for rows stored bottom-up), followed directly by the palette for 1-, 4- and 8-bit
 * pictures (biClrUsed entries of 4 bytes blue, green, red, 0; biClrUsed 0 means the full
 * 2, 16 or 256), and a separate block of pixel rows: each row is
 * ((biWidth * biBitCount + 31) / 32) * 4 bytes, the bottom row first, 24-bit pixels as
 * blue, green, red. Bit counts 1, 4, 8, 16 (x1r5g5b5), 24 and 32 (b, g, r, x) are
 * accepted; 16- and 32-bit pictures become 24-bit in the engine.
 *
 * A picture with transparency is given as a 24-bit picture twice as wide: the colour on
 * the left half and the mask on the right half, mask 0 opaque and 255 fully transparent
 * (only the blue byte of the mask is read). The game loads it with the `:a` tag.
 */
#ifndef TAVORIN_PLUGIN_PICTURE_H
#define TAVORIN_PLUGIN_PICTURE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Names an engine surface where a Windows plug-in would get a device context. Plug-ins
 * receive it from the engine's exports and pass it back; they never look inside it. */
typedef struct TavoSurfaceTag* TavoSurface;

typedef struct TavoBitmapInfoHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
} TavoBitmapInfoHeader;

/* Progress report; the engine always passes null, so a plug-in must accept none. */
typedef int32_t (*TavoProgressCallback)(int32_t done, int32_t total, int32_t data);

/* GetPicture(path, 0, 0, &info, &bits, NULL, 0).
 *   path      the picture file (a path on disk, UTF-8 or the game's own bytes);
 *   length    0: `path` names a file (other values are not used by the engine);
 *   flag      0;
 *   info      out: header and palette in one block;
 *   bits      out: the pixel rows.
 * Returns 0 on success and anything else on failure (then *info and *bits are ignored).
 *
 * Memory: both blocks are allocated by the plug-in with malloc() and freed by the engine
 * with free() once it has copied the picture. The pixel block must hold at least
 * stride * biHeight bytes, the info block 40 bytes plus its palette. On failure the
 * plug-in frees whatever it allocated itself. */
typedef int32_t (*TavoGetPictureProc)(const char* path, int32_t length, uint32_t flag, void** info,
                                      void** bits, TavoProgressCallback progress, int32_t data);

int32_t GetPicture(const char* path, int32_t length, uint32_t flag, void** info, void** bits,
                   TavoProgressCallback progress, int32_t data);

#ifdef __cplusplus
}
#endif

#endif
