// Layer and procedure plug-ins: the layer table, the return registers, and what
// start-up, shutdown, the scene and the window ask of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tavorin/plugin_procedure.h"

namespace tavorin {

constexpr int kLayerCount = 32;

struct LayerRecord {
  int interval = 0;  // ms between timer calls; 0 = none
  uint32_t last_tick = 0;
  TavoLayerInitializeProc initialize = nullptr;
  TavoLayerFinalizeProc finalize = nullptr;
  TavoLayerMessageProc message = nullptr;
  TavoLayerDrawProc draw = nullptr;
  TavoLayerTimerProc timer = nullptr;
  std::string params;  // the text after '/' in setlayer's operand
};

struct PluginHostState {
  // The engine's state, under its established names.
  std::array<LayerRecord, kLayerCount> LayerTable;
  char return_string[TAVO_RETURN_STRING_SIZE] = {};
  bool busy = false;  // a procedure plug-in runs: the window is not repainted from DisplaySurface

  // Kept by this implementation alone: Finalize has been called since the last
  // Initialize, so the shutdown paths that meet (a close, then an error) call it once.
  bool finalized = false;
};
extern PluginHostState plugin_host;

// Everything back to its state at program start (the table outlives engine passes).
void reset_plugin_host();

void initialize_layer_plugins();
void finalize_layer_plugins();
// While a procedure plug-in runs, the window's repaint leaves the window as it is.
inline bool plugin_call_busy() { return plugin_host.busy; }

// The layer that a sprite name "*k" shows, or −1 when the name is no layer sprite or k
// is no layer (such a sprite draws nothing and gets no timer calls).
int layer_of_sprite_name(const std::string& name);

// The numeric return register (kept with the input state, where lrclick also writes it).
int32_t* return_value_register();

}  // namespace tavorin
