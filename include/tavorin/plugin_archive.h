/* Archive plug-ins and the archive lookup that the engine exports.
 *
 * An archive plug-in is a shared library named in the script as `archive|plugin.dll`
 * (the engine loads plugin.so, found in the game folder). When a resource is neither a
 * plain file nor in the engine's own archives, the engine asks each such plug-in in
 * turn:
 *
 *   1. GetFileInfo(archive, 0, name, TAV_ARCHIVE_ANY_CASE, &info)
 *      `archive` is the archive file's path on disk, `name` the resource name with `\`
 *      between folders (Shift-JIS). When the archive holds the name, the plug-in
 *      fills `info` and returns TAV_ARCHIVE_OK with a non-zero `position`.
 *   2. GetFile(archive, info.position, folder, 0, NULL, 0)
 *      `folder` is the engine's private temporary folder, ending in '/'. The plug-in
 *      writes the decoded entry as folder + `info.name` and returns TAV_ARCHIVE_OK.
 *      A file already there is removed first (not rewritten), so that a player
 *      still reading the old one keeps its data.
 *
 * Anything else than TAV_ARCHIVE_OK, or a missing export, makes the engine go on with
 * the next plug-in archive.
 */
#ifndef TAVORIN_PLUGIN_ARCHIVE_H
#define TAVORIN_PLUGIN_ARCHIVE_H

#include <stdint.h>

#include "tavorin/engine_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TAV_ARCHIVE_OK 0
#define TAV_ARCHIVE_NOT_FOUND 1
#define TAV_ARCHIVE_ERROR 2

/* GetFileInfo flags: compare names without regard to the case of A–Z (the engine
 * always passes it; Windows names are case-insensitive). */
#define TAV_ARCHIVE_ANY_CASE 0x80

#pragma pack(push, 1)
/* What GetFileInfo tells about an entry. The caller zero-fills it and sets
 * `record_size`; a plug-in fills no field beyond it. `position` stays at byte 8. */
typedef struct TavArchiveEntryInfo {
  uint32_t record_size; /* sizeof(TavArchiveEntryInfo) as the caller knows it */
  uint32_t reserved;    /* 0 */
  uint32_t position;    /* where the entry is, in the plug-in's own terms; never 0 */
  uint32_t size;        /* bytes after decoding */
  char name[256];       /* the entry's file name without folders, 0-terminated: the
                           name GetFile writes it under */
} TavArchiveEntryInfo;
#pragma pack(pop)

/* Progress callback of GetFile; the engine passes none. A non-zero result asks the
 * plug-in to stop. */
typedef int (*TavArchiveProgress)(int32_t done, int32_t total, intptr_t user_data);

typedef int (*TavGetFileInfoProc)(const char* archive, int32_t start, const char* name, uint32_t flags,
                                  TavArchiveEntryInfo* info);
typedef int (*TavGetFileProc)(const char* archive, uint32_t position, const char* folder, uint32_t flags,
                              TavArchiveProgress progress, intptr_t user_data);

/* Exported by the engine: looks `name` up in the TAV archives (arc.tav … arc9.tav of
 * the archive folders, whether or not the script switched archive reading on). On 1,
 * `archive_path` (at least 256 bytes) holds the archive file, `position` where the
 * entry's data starts (not counting lead bytes) and `size` its decoded size. 0 when
 * the archives do not hold it. */
TAV_ENGINE_EXPORT int TAVGetFile(const char* name, char* archive_path, int* position, int* size);

#ifdef __cplusplus
}
#endif

#endif
