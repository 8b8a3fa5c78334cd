/* The plug-in interface of Tavorin: what a shared library loaded by a game may export and
 * call. Plug-ins are C; every name here has C linkage.
 *
 *   tavorin/plugin_archive.h    archive plug-ins (GetFileInfo / GetFile) and TAVGetFile
 *   tavorin/plugin_picture.h    picture plug-ins (GetPicture) and the surface handle
 *   tavorin/plugin_effect.h     effect plug-ins (Effect)
 */
#ifndef TAVORIN_PLUGIN_H
#define TAVORIN_PLUGIN_H

#include "tavorin/plugin_archive.h"
#include "tavorin/plugin_picture.h"
#include "tavorin/plugin_effect.h"

#endif
