/* Archive plug-ins: filled in with the resource code. */
#ifndef TAVORIN_PLUGIN_ARCHIVE_H
#define TAVORIN_PLUGIN_ARCHIVE_H
#endif
