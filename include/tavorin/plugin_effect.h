/* Effect plug-ins: a shared library that exports `Effect` draws one transition itself.
 *
 * The engine calls Effect on its main thread for effect kind 99, with the operand
 * "library/parameters" split at the first '/':
 *
 *   window, display, scene   handles (TavoSurface) of the window picture,
 *                            DisplaySurface (the old picture) and SceneSurface (the new one)
 *   display_bits, scene_bits the pixels of DisplaySurface and SceneSurface: rows
 *                            bottom-up, 3 bytes blue, green, red a pixel, each row
 *                            padded to a multiple of 4 bytes; both are screen-sized
 *                            (TavoGetWindowSize gives the size)
 *   rect                     left, top, right, bottom (inclusive), inside the screen
 *   parameters               the text after the '/', "" when there is none
 *   duration                 ms, already shortened for the effect speed and skipping
 *
 * The plug-in may write display_bits, show them with TavoRefreshWindow and keep the
 * window alive with TavoDoEvents while it runs. Nothing is allocated across the call:
 * every pointer belongs to the engine and is valid only until Effect returns; the
 * plug-in frees nothing it was given. The return value is not used. Afterwards the
 * engine copies `rect` of the new picture into DisplaySurface and the window.
 */
#ifndef TAVORIN_PLUGIN_EFFECT_H
#define TAVORIN_PLUGIN_EFFECT_H

#include <stdint.h>

#include "tavorin/plugin_picture.h" /* TavoSurface */

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*TavoEffectProc)(TavoSurface window, TavoSurface display, TavoSurface scene, uint8_t* display_bits,
                              uint8_t* scene_bits, int32_t* rect, const char* parameters,
                              int32_t duration);

#ifdef __cplusplus
}
#endif

#endif
