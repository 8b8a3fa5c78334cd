/* Effect plug-ins (Effect): filled in with the transition effects. */
#ifndef TAVORIN_PLUGIN_EFFECT_H
#define TAVORIN_PLUGIN_EFFECT_H
#endif
