/* The plug-in interface of Tavorin: what a shared library loaded by a game may export and
 * call. Plug-ins are C; every name here has C linkage and every type a fixed width.
 * docs/plugins.md tells how to build one.
 *
 *   tavorin/plugin_archive.h    archive plug-ins (GetFileInfo / GetFile) and TAVGetFile
 *   tavorin/plugin_picture.h    picture plug-ins (GetPicture) and the surface handle
 *   tavorin/plugin_effect.h     effect plug-ins (Effect)
 *   tavorin/plugin_procedure.h  procedure plug-ins (TavoPlugInMain) and layer plug-ins
 *                               (Initialize, Finalize, Draw, Timer, Message)
 *   tavorin/plugin_exports.h    the functions the engine exports
 */
#ifndef TAVORIN_PLUGIN_H
#define TAVORIN_PLUGIN_H

#include "tavorin/plugin_archive.h"
#include "tavorin/plugin_effect.h"
#include "tavorin/plugin_exports.h"
#include "tavorin/plugin_picture.h"
#include "tavorin/plugin_procedure.h"

#endif
