/* Picture plug-ins (GetPicture): filled in with the image loader. */
#ifndef TAVORIN_PLUGIN_PICTURE_H
#define TAVORIN_PLUGIN_PICTURE_H
#endif
