// Layer plug-ins: setlayer and layermessage, their Initialize and Finalize, and their
// drawing and timer calls in the scene.
#include <algorithm>
#include <cstring>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/readers.h"
#include "graphics/graphics_hooks.h"
#include "graphics/parts.h"
#include "graphics/plugin_boundary.h"
#include "graphics/plugin_host.h"
#include "graphics/scene.h"
#include "graphics/scene_hooks.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "resource/resource.h"

namespace tavorin {

using platform::sjis;

// Keeps a table of layers that are drawn, timed and messaged by functions from plug-in libraries.
// setlayer fills a record with a library's entry points; the later functions look the record up
// and call those that are present through plugin_entry. A record must be set before
// initialize_layer_plugins runs for its Initialize to be called there. finalize_layer_plugins has
// to come before reset_plugin_host, which drops the pointers.
PluginHostState plugin_host;

namespace {

// Without a plug-in's register in the input state, the plug-ins write here.
int32_t own_return_value = 0;

[[noreturn]] void report_bad_layer() { report_error(sjis("エラー"), sjis("レイヤ番号が不正です")); }

// For the script commands: a number outside 0 to kLayerCount − 1 ends in an error. The scene's
// calls below ignore such a number instead.
LayerRecord& layer_at(int n) {
  if (n < 0 || n >= kLayerCount) report_bad_layer();
  return plugin_host.LayerTable[n];
}

// The cast checks nothing, so Proc must match the function behind the name. The result can be
// null, and callers test it before use.
template <typename Proc>
Proc entry(const std::string& library, const char* name) {
  return reinterpret_cast<Proc>(get_plugin_proc(library, name));
}

void cmd_setlayer() {
  const int n = read_int_expr();
  expect_comma();
  const int interval = read_int_expr();
  expect_comma();
  const std::string operand = read_string_operand();
  LayerRecord& layer = layer_at(n);
  // The first slash splits library from parameters: `a.dll/5/2` gives `a.dll` and `5/2`. Without a
  // slash the whole operand is the library and the parameters are empty.
  const size_t slash = operand.find('/');
  const std::string library = operand.substr(0, slash);
  layer.interval = interval;
  layer.params = slash == std::string::npos ? "" : operand.substr(slash + 1);
  layer.initialize = entry<TavoLayerInitializeProc>(library, "Initialize");
  layer.finalize = entry<TavoLayerFinalizeProc>(library, "Finalize");
  layer.message = entry<TavoLayerMessageProc>(library, "Message");
  layer.draw = entry<TavoLayerDrawProc>(library, "Draw");
  layer.timer = entry<TavoLayerTimerProc>(library, "Timer");
}

void cmd_layermessage() {
  const int n = read_int_expr();
  expect_comma();
  const std::string message = read_string_operand();
  LayerRecord& layer = layer_at(n);
  if (!layer.message)
    report_error(sjis("エラー"), sjis("そのレイヤにはメッセージ関数がありません。"));
  // The register is the plug-in's to fill to its end; the text stays terminated.
  const int32_t result = plugin_entry([&] {
    return layer.message(message.c_str(), return_value_register(), plugin_host.return_string);
  });
  plugin_host.return_string[TAVO_RETURN_STRING_SIZE - 1] = '\0';
  // A nonzero result from the plug-in asks for a redraw.
  if (result != 0) mark_whole_screen_dirty();
}

}  // namespace

int32_t* return_value_register() {
  int* registered = graphics_hooks.return_value();
  return registered ? registered : &own_return_value;
}

void reset_plugin_host() {
  plugin_host.LayerTable = {};
  std::memset(plugin_host.return_string, 0, sizeof plugin_host.return_string);
  plugin_host.busy = false;
  plugin_host.finalized = false;
}

int layer_of_sprite_name(const std::string& name) {
  if (name.empty() || name[0] != '*') return -1;
  const int k = decimal_text_value(std::string_view(name).substr(1));
  return k >= 0 && k < kLayerCount ? k : -1;
}

void initialize_layer_plugins() {
  plugin_host.finalized = false;
  for (LayerRecord& layer : plugin_host.LayerTable)
    if (layer.initialize) plugin_entry([&] { layer.initialize(layer.params.c_str()); });
}

// Finalize reaches a plug-in once, even when a plug-in's own error asks for it again.
void finalize_layer_plugins() {
  if (plugin_host.finalized) return;
  // Set before the loop, so that a nested call made during a Finalize returns at once instead of
  // starting the loop again.
  plugin_host.finalized = true;
  for (LayerRecord& layer : plugin_host.LayerTable)
    if (layer.finalize) plugin_entry([&] { layer.finalize(); });
}

void draw_layer_sprite(int n, const InclusiveRect& area) {
  if (n < 0 || n >= kLayerCount) return;
  LayerRecord& layer = plugin_host.LayerTable[n];
  Surface& s = screen.SceneSurface;
  if (!layer.draw || !s.has_picture()) return;
  // The plug-in gets the pixels of the whole scene and the area as left, top, right and bottom,
  // with right and bottom still inside it.
  const int32_t rect[4] = {area.left, area.top, area.right, area.bottom};
  plugin_entry([&] { layer.draw(s.dib.pixels.data(), rect); });
}

bool tick_layer_timer(int n) {
  if (n < 0 || n >= kLayerCount) return false;
  LayerRecord& layer = plugin_host.LayerTable[n];
  // The comparison is strict: an interval of 100 fires from 101 ms on. An interval of 0 or less
  // turns the timer off.
  if (layer.interval <= 0 || platform::elapsed_ms(layer.last_tick) <= layer.interval) return false;
  // Restarts from the current time, so missed intervals are not made up. It happens even when the
  // layer has no Timer function.
  layer.last_tick = platform::now_ms();
  return layer.timer && plugin_entry([&] { return layer.timer(); }) != 0;
}

void register_layer_commands() {
  register_commands({
      {"setlayer", cmd_setlayer},
      {"layermessage", cmd_layermessage},
  });
}

}  // namespace tavorin
