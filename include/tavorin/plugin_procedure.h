/* Procedure and layer plug-ins: what a shared library that a game runs with `exec_dll`
 * or installs with `setlayer` exports. Every entry is called on the engine's main
 * thread; the engine never calls two at once.
 *
 * Strings are the game's own text (Shift-JIS bytes), 0-terminated. Every pointer the
 * engine passes belongs to the engine and is valid only during the call.
 */
#ifndef TAVORIN_PLUGIN_PROCEDURE_H
#define TAVORIN_PLUGIN_PROCEDURE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Name the engine and its main window where a Windows plug-in would get an instance and
 * a window handle. Plug-ins keep them and never look inside. */
typedef struct TavoInstanceTag* TavoInstance;
typedef struct TavoWindowTag* TavoWindow;

/* The return registers: an int that `getret` gives a numeric variable, and a text of
 * this many bytes (its terminating 0 included) that it gives a string variable. */
#define TAVO_RETURN_STRING_SIZE 256

/* exec_dll "plugin.dll/parameters" loads plugin.so from the game folder (plugin.dll is
 * looked for as plugin.so first) and calls
 *
 *   TavoPlugInMain(instance, window, parameters, &return_value, return_string)
 *
 * `parameters` is the text after the first '/' ("" when there is none). The plug-in may
 * store a number in *return_value and up to TAVO_RETURN_STRING_SIZE bytes in
 * return_string (they keep their last values otherwise). The result 1 asks for the
 * window to be painted again from the engine's display picture; while the call runs the
 * window is not repainted from it, so a plug-in may show its own frames with
 * TavoRefreshWindow. */
typedef int32_t (*TavoPlugInMainProc)(TavoInstance instance, TavoWindow window,
                                      const char* parameters, int32_t* return_value,
                                      char* return_string);

/* A layer plug-in, installed as layer n (0–31) by setlayer n,interval,"plugin.dll/parameters"
 * in the define block, may export any of these (a missing one is not called):
 *
 *   Initialize(parameters)   once the define block ends (at `game`), layers 0 to 31 in
 *                            order; `parameters` is the text after the '/'.
 *   Finalize()               at `end`, when the window is closed and before a script
 *                            error's box, layers 0 to 31 in order.
 *   Draw(scene_bits, rect)   whenever the engine composes a part of the scene in which a
 *                            sprite "*n" is shown, at that sprite's depth: draw into
 *                            scene_bits, the screen-sized scene picture (rows bottom-up,
 *                            3 bytes blue, green, red a pixel, each row padded to a
 *                            multiple of 4 bytes; TavoGetWindowSize gives the size), within
 *                            rect = left, top, right, bottom (inclusive, inside the screen).
 *   Timer()                  every `interval` ms (0: never) while the game waits and the
 *                            sprite "*n" is shown; non-zero asks for the whole scene to be
 *                            composed again (which calls Draw).
 *   Message(text, &return_value, return_string)
 *                            for `layermessage n,"text"`; the registers as for
 *                            TavoPlugInMain; non-zero asks for the whole scene to be
 *                            composed again.
 */
typedef void (*TavoLayerInitializeProc)(const char* parameters);
typedef void (*TavoLayerFinalizeProc)(void);
typedef void (*TavoLayerDrawProc)(uint8_t* scene_bits, const int32_t* rect);
typedef int32_t (*TavoLayerTimerProc)(void);
typedef int32_t (*TavoLayerMessageProc)(const char* message, int32_t* return_value,
                                        char* return_string);

#ifdef __cplusplus
}
#endif

#endif
