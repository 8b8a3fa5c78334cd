/* ziparc: an archive plug-in that serves the entries of ZIP archives.
 *
 * Script: arc "data.zip|ziparc.dll". Names are matched with `\` taken as `/`, without
 * regard to the case of A–Z, against the entry's stored bytes and against its UTF-8
 * name (the Shift-JIS request converted). An entry is written into the engine's folder
 * under its file name only, so no entry name can place a file anywhere else.
 */
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <zip.h>

#include "tavorin/plugin_archive.h"

#define EXPORT __attribute__((visibility("default")))

static int same_name(const char* stored, const char* wanted, int any_case) {
  for (;; ++stored, ++wanted) {
    unsigned char a = (unsigned char)*stored, b = (unsigned char)*wanted;
    if (a == '\\') a = '/';
    if (b == '\\') b = '/';
    if (any_case) {
      if (a >= 'A' && a <= 'Z') a = (unsigned char)(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = (unsigned char)(b - 'A' + 'a');
    }
    if (a != b) return 0;
    if (a == 0) return 1;
  }
}

/* The UTF-8 form of a Shift-JIS name, or NULL. */
static char* utf8_from_sjis(const char* sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == (iconv_t)-1) return NULL;
  size_t in_left = strlen(sjis), out_size = in_left * 3 + 1, out_left = out_size - 1;
  char* out = calloc(1, out_size);
  char *in = (char*)sjis, *o = out;
  if (out && iconv(cd, &in, &in_left, &o, &out_left) == (size_t)-1) {
    free(out);
    out = NULL;
  }
  iconv_close(cd);
  return out;
}

/* The part after the last '/' (ZIP names use '/' only). */
static const char* file_part(const char* name) {
  const char* slash = strrchr(name, '/');
  return slash ? slash + 1 : name;
}

/* The file name an entry is written under: its UTF-8 name without folders. */
static const char* entry_file_part(zip_t* zip, zip_uint64_t index) {
  const char* name = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
  if (!name) name = zip_get_name(zip, index, ZIP_FL_ENC_RAW);
  return name ? file_part(name) : NULL;
}

static int usable_file_part(const char* part) {
  return part[0] && strcmp(part, ".") != 0 && strcmp(part, "..") != 0 && !strchr(part, '\\') &&
         strlen(part) < sizeof(((TavArchiveEntryInfo*)0)->name);
}

EXPORT int GetFileInfo(const char* archive, int32_t start, const char* name, uint32_t flags,
                       TavArchiveEntryInfo* info) {
  if (!archive || !name || !info || start != 0) return TAV_ARCHIVE_ERROR;
  zip_t* zip = zip_open(archive, ZIP_RDONLY, NULL);
  if (!zip) return TAV_ARCHIVE_ERROR;
  int any_case = (flags & TAV_ARCHIVE_ANY_CASE) != 0;
  char* utf8 = utf8_from_sjis(name);
  int result = TAV_ARCHIVE_NOT_FOUND;
  zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count && i < 0xFFFFFFFE && result == TAV_ARCHIVE_NOT_FOUND; ++i) {
    const char* raw = zip_get_name(zip, (zip_uint64_t)i, ZIP_FL_ENC_RAW);
    const char* decoded = zip_get_name(zip, (zip_uint64_t)i, ZIP_FL_ENC_GUESS);
    const char* matched = raw && same_name(raw, name, any_case)                   ? raw
                          : decoded && utf8 && same_name(decoded, utf8, any_case) ? decoded
                                                                                  : NULL;
    zip_stat_t st;
    const char* part = entry_file_part(zip, (zip_uint64_t)i);
    if (!matched || !part || !usable_file_part(part) ||
        zip_stat_index(zip, (zip_uint64_t)i, 0, &st) != 0)
      continue;
    uint32_t record_size = info->record_size;
    memset(info, 0, record_size < sizeof *info ? record_size : sizeof *info);
    info->record_size = record_size;
    info->position = (uint32_t)(i + 1);
    info->size = (st.valid & ZIP_STAT_SIZE) && st.size <= 0xFFFFFFFFu ? (uint32_t)st.size : 0;
    if (record_size >= sizeof *info) strcpy(info->name, part);
    result = TAV_ARCHIVE_OK;
  }
  free(utf8);
  zip_discard(zip);
  return result;
}

static int copy_entry(zip_file_t* in, int out) {
  char buffer[65536];
  zip_int64_t n;
  while ((n = zip_fread(in, buffer, sizeof buffer)) > 0)
    for (char* p = buffer; n > 0;) {
      ssize_t written = write(out, p, (size_t)n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return 0;
      p += written;
      n -= written;
    }
  return n == 0;
}

EXPORT int GetFile(const char* archive, uint32_t position, const char* folder, uint32_t flags,
                   TavArchiveProgress progress, intptr_t user_data) {
  (void)flags, (void)progress, (void)user_data;
  if (!archive || !folder || position == 0) return TAV_ARCHIVE_ERROR;
  zip_t* zip = zip_open(archive, ZIP_RDONLY, NULL);
  if (!zip) return TAV_ARCHIVE_ERROR;
  int result = TAV_ARCHIVE_ERROR;
  const char* part = entry_file_part(zip, position - 1);
  zip_file_t* in = zip_fopen_index(zip, position - 1, 0);
  char* path = part && usable_file_part(part) ? malloc(strlen(folder) + strlen(part) + 1) : NULL;
  if (in && path) {
    strcpy(path, folder);
    strcat(path, part);
    unlink(path);
    int out = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out >= 0) {
      int copied = copy_entry(in, out);
      if (close(out) == 0 && copied) result = TAV_ARCHIVE_OK;
    }
  }
  free(path);
  if (in) zip_fclose(in);
  zip_discard(zip);
  return result;
}
