/* pngpict: PNG pictures for the engine's picture plug-in interface.
 *
 * An opaque PNG becomes a 24-bit picture. A PNG with transparency (an alpha channel or a
 * tRNS chunk) becomes a 24-bit picture twice as wide: the colour on the left, the mask
 * on the right (mask = 255 - alpha in all three bytes), for the engine's `:a` tag. */
#include <png.h>
#include <setjmp.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavorin/plugin_picture.h"

#define MAX_SIDE 16384

/* Everything one load holds. GetPicture owns the struct and zeroes it first, so release can run
   after a failure at any step, and the pointers stay readable after libpng jumps back into decode. */
typedef struct {
  png_structp png;
  png_infop info;
  FILE* file;
  png_bytep rgba;
  png_bytepp rows;
  TavoBitmapInfoHeader* header;
  uint8_t* bits;
} Decoding;

static void release(Decoding* d, int keep_result) {
  if (d->png) png_destroy_read_struct(&d->png, d->info ? &d->info : NULL, NULL);
  if (d->file) fclose(d->file);
  free(d->rgba);
  free(d->rows);
  /* On success these two blocks pass to the engine, which frees them with free(), so they must
     come from malloc or calloc. */
  if (!keep_result) {
    free(d->header);
    free(d->bits);
  }
}

/* The decoded RGBA rows (top down) as the engine's bottom-up BGR picture. */
static int lay_out(Decoding* d, uint32_t w, uint32_t h, int with_mask) {
  const uint32_t out_w = with_mask ? 2 * w : w;
  /* Rows are padded to 4 bytes: a masked picture 5 pixels wide has out_w 10, so 30 bytes of pixels
     and a stride of 32. */
  const size_t stride = ((size_t)out_w * 24 + 31) / 32 * 4;
  /* calloc leaves the compression and palette fields at 0, as well as the row padding. */
  d->header = calloc(1, sizeof *d->header);
  d->bits = calloc(stride, h);
  if (!d->header || !d->bits) return 0;
  d->header->biSize = 40;
  d->header->biWidth = (int32_t)out_w;
  d->header->biHeight = (int32_t)h;
  d->header->biPlanes = 1;
  d->header->biBitCount = 24;
  d->header->biSizeImage = (uint32_t)(stride * h);
  for (uint32_t y = 0; y < h; ++y) {
    const png_bytep in = d->rows[y];
    uint8_t* out = d->bits + stride * (h - 1 - y);
    for (uint32_t x = 0; x < w; ++x) {
      out[3 * x] = in[4 * x + 2];
      out[3 * x + 1] = in[4 * x + 1];
      out[3 * x + 2] = in[4 * x];
      /* The mask pixel lies w pixels to the right of its colour. Alpha 255 gives 0 (opaque), alpha
         0 gives 255 (fully transparent). */
      if (with_mask) memset(out + 3 * (w + x), 255 - in[4 * x + 3], 3);
    }
  }
  return 1;
}

static int decode(Decoding* d, const char* path) {
  unsigned char signature[8];
  d->file = fopen(path, "rb");
  if (!d->file || fread(signature, 1, 8, d->file) != 8 || png_sig_cmp(signature, 0, 8)) return 0;
  d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  if (!d->png) return 0;
  d->info = png_create_info_struct(d->png);
  /* A libpng error in any later call lands here a second time with a non-zero value; decode then
     fails and GetPicture releases what was acquired. */
  if (!d->info || setjmp(png_jmpbuf(d->png))) return 0;
  png_init_io(d->png, d->file);
  /* The signature check has already consumed 8 bytes of the file. */
  png_set_sig_bytes(d->png, 8);
  png_read_info(d->png, d->info);
  const uint32_t w = png_get_image_width(d->png, d->info),
                 h = png_get_image_height(d->png, d->info);
  /* Width gets half the limit because a mask doubles it: 8192 becomes 16384. */
  if (w == 0 || h == 0 || w > MAX_SIDE / 2 || h > MAX_SIDE) return 0;
  const png_byte type = png_get_color_type(d->png, d->info);
  /* Must be read before the transformations below, which give even an opaque picture an alpha
     channel. */
  const int with_mask =
      (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(d->png, d->info, PNG_INFO_tRNS);
  /* These steps bring every colour type and depth to 4 bytes a pixel, R, G, B, A, which the buffer
     size and lay_out rely on. */
  png_set_expand(d->png);
  png_set_strip_16(d->png);
  png_set_gray_to_rgb(d->png);
  png_set_add_alpha(d->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(d->png);
  png_read_update_info(d->png, d->info);
  d->rgba = malloc((size_t)w * 4 * h);
  d->rows = malloc(sizeof(png_bytep) * h);
  if (!d->rgba || !d->rows) return 0;
  for (uint32_t y = 0; y < h; ++y) d->rows[y] = d->rgba + (size_t)w * 4 * y;
  png_read_image(d->png, d->rows);
  return lay_out(d, w, h, with_mask);
}

__attribute__((visibility("default"))) int32_t GetPicture(const char* path, int32_t length,
                                                          uint32_t flag, void** info, void** bits,
                                                          TavoProgressCallback progress,
                                                          int32_t data) {
  (void)flag, (void)progress, (void)data;
  if (length != 0 || !path || !info || !bits) return 1;
  Decoding d;
  memset(&d, 0, sizeof d);
  const int ok = decode(&d, path);
  release(&d, ok);
  if (!ok) return 1;
  *info = d.header;
  *bits = d.bits;
  return 0;
}
