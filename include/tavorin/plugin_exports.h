/* The functions the engine exports to plug-ins (with TAVGetFile of plugin_archive.h,
 * twenty in all). A plug-in calls them by name from the running program, on the main
 * thread and only while the engine is calling one of its entries.
 *
 * Every export checks what it is given: a sprite number outside 0–999, a handle the
 * engine did not hand out, a null pointer or a record FreeDIB does not know gets the
 * export's failure result (0, FALSE, or nothing done), never a crash. Sprite cells are
 * clamped and opacities blended as 0–255.
 *
 * Pictures handed out are in the engine's layout: rows bottom-up, each padded to a
 * multiple of 4 bytes, 24-bit pixels as blue, green, red (8-bit ones as palette
 * indexes).
 */
#ifndef TAVORIN_PLUGIN_EXPORTS_H
#define TAVORIN_PLUGIN_EXPORTS_H

#include <stdint.h>

#include "tavorin/engine_export.h"
#include "tavorin/plugin_archive.h"   /* TAVGetFile */
#include "tavorin/plugin_picture.h"   /* TavoSurface */
#include "tavorin/plugin_procedure.h" /* TavoWindow */

#ifdef __cplusplus
extern "C" {
#endif

/* A picture copied out of the engine by AllocDIB and released by FreeDIB. */
typedef struct TavoDibRecord {
  int32_t width;
  int32_t height;
  int32_t palette_entries; /* 0 for 24-bit pictures, 256 for 8-bit ones */
  uint8_t* bits;           /* ((width * bits + 31) / 32) * 4 * height bytes */
} TavoDibRecord;

/* The size of the face buffer TavoGetFontType fills, its terminating 0 included. */
#define TAVO_FACE_NAME_SIZE 32

/* Loads the image string (with its tags, as a script gives it) and fills the record with
 * a copy of the picture; all four fields 0 when nothing was loaded. */
TAV_ENGINE_EXPORT void AllocDIB(TavoDibRecord* dib, const char* image);
/* The whole background picture / the whole picture of a sprite (every cell, colour and
 * mask) copied to (0, 0) of the surface a handle names (TavoGetDestDC, TavoGetSrcDC, or
 * an effect's window handle). 1 on success. */
TAV_ENGINE_EXPORT int32_t BltBGTo(TavoSurface destination);
TAV_ENGINE_EXPORT int32_t BltSpriteTo(TavoSurface destination, int32_t sprite);
/* The background copied into the display picture at (0, 0). Returns 1. */
TAV_ENGINE_EXPORT int32_t DrawBG(void);
/* The background (from now on one opaque cell, copied) drawn into the display picture
 * centred on (cx, cy), scaled by xscale and yscale percent and turned by angle degrees.
 * A scale of 0 draws nothing. */
TAV_ENGINE_EXPORT void DrawBG2(int32_t cx, int32_t cy, int32_t xscale, int32_t yscale,
                               int32_t angle);
/* The display picture filled black / with a colour (each component taken modulo 256).
 * Return 1. */
TAV_ENGINE_EXPORT int32_t DrawClear(void);
TAV_ENGINE_EXPORT int32_t DrawFill(int32_t red, int32_t green, int32_t blue);
/* A sprite drawn into the display picture: its cell becomes `cell` clamped to 0 …
 * cell count, its opacity `alpha` clamped to 0–255 (both are kept); at (x, y), or centred
 * on (cx, cy), scaled and turned. */
TAV_ENGINE_EXPORT void DrawSP(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y);
TAV_ENGINE_EXPORT void DrawSP2(int32_t sprite, int32_t cell, int32_t alpha, int32_t cx, int32_t cy,
                               int32_t xscale, int32_t yscale, int32_t angle);
/* Frees the copy AllocDIB made and sets the record's fields to 0. */
TAV_ENGINE_EXPORT void FreeDIB(TavoDibRecord* dib);
/* A sprite's cell width (the colour half of an alpha picture), height and cell count;
 * a null pointer is skipped. */
TAV_ENGINE_EXPORT void GetSpriteData(int32_t sprite, int32_t* cell_width, int32_t* height,
                                     int32_t* cell_count);
/* Handles every waiting window message once; 1 once the window has been asked to close
 * (the plug-in should then return at once), else 0. */
TAV_ENGINE_EXPORT int32_t TavoDoEvents(void);
/* The display picture's handle (what the window shows) / the scene picture's. */
TAV_ENGINE_EXPORT TavoSurface TavoGetDestDC(void);
TAV_ENGINE_EXPORT TavoSurface TavoGetSrcDC(void);
/* The text face chosen by the script or the menu, cut to TAVO_FACE_NAME_SIZE - 1 bytes,
 * into `face` (at least TAVO_FACE_NAME_SIZE bytes); when that face is in the font menu,
 * its position there (from 0) in *index, else *index is left alone. */
TAV_ENGINE_EXPORT void TavoGetFontType(char* face, int32_t* index);
TAV_ENGINE_EXPORT TavoWindow TavoGetWindow(void);
/* The screen size: 640 × 480, 800 × 600, 400 × 300 or 320 × 240. */
TAV_ENGINE_EXPORT void TavoGetWindowSize(int32_t* width, int32_t* height);
/* Shows the display picture in the window. */
TAV_ENGINE_EXPORT void TavoRefreshWindow(void);
/* A sprite drawn into the scene picture at (x, y): its cell and opacity become `cell`
 * and `alpha` as given (kept; drawing clamps them). */
TAV_ENGINE_EXPORT void RenderSprite(int32_t sprite, int32_t cell, int32_t x, int32_t y,
                                    int32_t alpha);

#ifdef __cplusplus
}
#endif

#endif
