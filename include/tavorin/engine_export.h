/* Marks the functions the engine exports to plug-ins. The engine is built with hidden
 * symbols, so a plug-in binds only to what is marked here and listed in
 * src/plugin_exports.list, never to an engine internal of the same name. */
#ifndef TAVORIN_ENGINE_EXPORT_H
#define TAVORIN_ENGINE_EXPORT_H

#define TAV_ENGINE_EXPORT __attribute__((visibility("default")))

#endif
