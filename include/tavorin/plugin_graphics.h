/* Picture and effect plug-ins: filled in with the graphics code. */
#ifndef TAVORIN_PLUGIN_GRAPHICS_H
#define TAVORIN_PLUGIN_GRAPHICS_H
#endif
