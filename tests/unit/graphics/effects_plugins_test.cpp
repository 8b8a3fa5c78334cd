// Procedure and layer plug-ins with the sample plug-ins calc and snow: exec_dll and
// getret, setlayer, the layer's place in the scene, its timer under the virtual clock,
// layermessage, and the errors of each.
#include <dlfcn.h>

#include <filesystem>

#include "effects_fixture.h"
#include "engine/variables.h"
#include "interaction/input.h"
#include "resource/resource.h"

namespace tavorin {

namespace scene_test {
namespace {

struct SnowCalls {
  int32_t initialize, finalize, timer, draw, message;
  int32_t last_rect[4];
};

class PluginHost : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    free_plugin_libraries();  // every test loads its plug-ins afresh
    for (const char* name : {"calc", "snow"})
      std::filesystem::copy_file(
          std::string(TAVORIN_BINARY_DIR) + "/plugins/" + name + "/" + name + ".so",
          folder_ / (std::string(name) + ".so"));
    reset_variables();
  }
  void TearDown() override {
    free_plugin_libraries();
    EffectsFixture::TearDown();
  }
  SnowCalls& snow_calls() {
    void* handle = dlopen((folder_ / "snow.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << "snow is not loaded";
    auto* calls = static_cast<SnowCalls*>(dlsym(handle, "snow_calls"));
    dlclose(handle);  // the engine's own reference keeps it loaded
    return *calls;
  }
  int layer_number(const std::string& message) {
    run("layermessage 0,\"" + message + "\"");
    return input.return_value;
  }
};

TEST_F(PluginHost, ExecDllHandsParametersAndTakesBackTheRegisters) {
  run("exec_dll \"calc.dll/add 2 40\"");
  run("getret %10");
  run("getret $11");
  EXPECT_EQ(vars.NumVars[10], 42);
  EXPECT_EQ(vars.StrVars[11], "42");
  run("dim ?3[4]", 1);
  run("exec_dll \"calc.dll/upper tavorin\"");
  run("getret ?3[2]");
  run("getret $12");
  EXPECT_EQ(array_element({3, {2}}), 7);
  EXPECT_EQ(vars.StrVars[12], "TAVORIN");
  run("intlimit 10,0,5", 1);
  run("getret %10");  // the limits apply after the store
  EXPECT_EQ(vars.NumVars[10], 5);
  run("exec_dll \"calc.dll\"");  // no '/': no parameters
  run("getret %13");
  run("getret $14");
  EXPECT_EQ(vars.NumVars[13], -1);
  EXPECT_EQ(vars.StrVars[14], "?");
}

TEST_F(PluginHost, ProcedurePluginsReachPicturesAndTheWindowThroughTheExports) {
  picture("pic.bmp", 33, 17, solid(0x123456));
  run("exec_dll \"calc.dll/size pic.bmp\"");
  run("getret $1");
  EXPECT_EQ(vars.StrVars[1], "33 17");
  run("exec_dll \"calc.dll/screen\"");
  run("getret $1");
  EXPECT_EQ(vars.StrVars[1], "640 480");
  run("exec_dll \"calc.dll/fill 10 20 30\"");
  EXPECT_EQ(window_at(100, 100), 0x0A141Eu);  // shown by TavoRefreshWindow
  EXPECT_FALSE(plugin_call_busy());
  run("exec_dll \"calc.dll/events 3\"");
  run("getret %2");
  EXPECT_EQ(vars.NumVars[2], 0);
}

TEST_F(PluginHost, MissingAndWindowsLibrariesAndBadOperandsStop) {
  std::filesystem::copy_file(std::string(TAVORIN_BINARY_DIR) + "/plugins/snow/snow.so",
                             folder_ / "nomain.so");
  std::ofstream(folder_ / "windows.dll", std::ios::binary)
      << std::string("MZ\x90\0\3\0\0\0", 8) << std::string(200, '\0');
  for (const char* line :
       {"exec_dll \"nothere.dll/x\"", "exec_dll \"windows.dll/x\"", "exec_dll \"nomain.dll\""}) {
    SCOPED_TRACE(line);
    std::string error = error_of([&] { run(line); });
    EXPECT_NE(error.find("exec_dllへのDLL指定が不正です"), std::string::npos) << error;
  }
  EXPECT_NE(error_of([&] { run("getret 5"); }).find("getretの第一引数は数字／文字変数／配列です。"),
            std::string::npos);
  for (const char* line : {"setlayer 32,0,\"snow.dll\"", "setlayer -1,0,\"snow.dll\"",
                           "layermessage 32,\"x\"", "layermessage -5,\"x\""}) {
    SCOPED_TRACE(line);
    EXPECT_NE(error_of([&] { run(line, 1); }).find("レイヤ番号が不正です"), std::string::npos);
  }
  run("setlayer 2,0,\"windows.dll/x\"", 1);  // no entries: recorded silently
  run("setlayer 3,0,\"calc.dll\"", 1);
  for (const char* line : {"layermessage 2,\"x\"", "layermessage 3,\"x\"", "layermessage 4,\"x\""})
    EXPECT_NE(error_of([&] { run(line); }).find("そのレイヤにはメッセージ関数がありません。"),
              std::string::npos)
        << line;
}

TEST_F(PluginHost, LayersStartAndEndOnceAndAnswerMessages) {
  run("setlayer 0,0,\"snow.dll/count=37 seed=5\"", 1);
  EXPECT_EQ(plugin_host.LayerTable[0].params, "count=37 seed=5");
  initialize_layer_plugins();
  EXPECT_EQ(snow_calls().initialize, 1);
  EXPECT_EQ(layer_number("count"), 37);
  run("getret %4");
  EXPECT_EQ(vars.NumVars[4], 37);
  screen.DirtyRect = {};
  run("layermessage 0,\"stop\"");  // 0: nothing marked
  EXPECT_EQ(screen.DirtyRect.right, 0);
  run("layermessage 0,\"click\"");  // non-zero: the whole screen
  EXPECT_EQ(screen.DirtyRect.right, 639);
  EXPECT_EQ(screen.DirtyRect.bottom, 479);
  finalize_layer_plugins();
  finalize_layer_plugins();  // a close and then an error: Finalize still once
  EXPECT_EQ(snow_calls().finalize, 1);
}

// The layer drawn as a flat colour: over the sprites behind it, under those in front.
TEST_F(PluginHost, LayersDrawAtTheirSpritesDepth) {
  run("setlayer 1,0,\"snow.dll/fill=00ff00\"", 1);
  initialize_layer_plugins();
  set_background_colour("#000080", 0x000080);
  load_sprite(30, ":c;" + picture("behind.bmp", 50, 50, solid(0xFF0000)), 100, 100, std::nullopt,
              true);
  load_sprite(20, "*1", 0, 0, std::nullopt, true);
  load_sprite(5, ":c;" + picture("front.bmp", 50, 50, solid(0xFFFF00)), 125, 125, std::nullopt,
              true);
  load_sprite(40, "*31", 0, 0, std::nullopt, true);  // a layer with no plug-in
  load_sprite(41, "*99", 0, 0, std::nullopt, true);  // no layer at all: a placeholder
  InclusiveRect area{90, 95, 300, 200};
  compose_scene(&area);
  EXPECT_EQ(scene_at(110, 110), 0x00FF00u);  // sprite 30 is covered
  EXPECT_EQ(scene_at(130, 130), 0xFFFF00u);  // sprite 5 is on top
  EXPECT_EQ(scene_at(250, 150), 0x00FF00u);
  EXPECT_EQ(scene_at(50, 50), 0x000000u);  // outside the area: not composed
  const SnowCalls& calls = snow_calls();
  EXPECT_EQ(calls.draw, 1);
  EXPECT_EQ(calls.last_rect[0], 90);  // the area, one column and row wider
  EXPECT_EQ(calls.last_rect[1], 95);
  EXPECT_EQ(calls.last_rect[2], 301);
  EXPECT_EQ(calls.last_rect[3], 201);
}

// Snow is white flakes of 2 × 2 or 3 × 3 over the scene, moved by each timer call.
TEST_F(PluginHost, SnowFallsWhiteOverTheScene) {
  run("setlayer 0,10,\"snow.dll/count=50 seed=9\"", 1);
  initialize_layer_plugins();
  set_background_colour("#000040", 0x000040);
  load_sprite(100, "*0", 0, 0, std::nullopt, true);
  auto white_pixels = [&] {
    compose_scene(nullptr);
    std::vector<int> at;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        Colour c = scene_at(x, y);
        EXPECT_TRUE(c == 0xFFFFFF || c == 0x000040) << x << "," << y;
        if (c == 0xFFFFFF) at.push_back(y * 640 + x);
      }
    return at;
  };
  const std::vector<int> before = white_pixels();
  EXPECT_GE(before.size(), 50u);  // flakes may overlap or leave the screen at its edges
  EXPECT_LE(before.size(), 450u);
  platform::sleep_ms(20);
  animate_pictures();
  EXPECT_EQ(snow_calls().timer, 1);
  EXPECT_NE(white_pixels(), before);
}

TEST_F(PluginHost, TimersFollowTheirIntervalUnderTheVirtualClock) {
  run("setlayer 0,100,\"snow.dll/count=10\"", 1);
  run("setlayer 1,0,\"snow.dll\"", 1);  // the same library: no timer for interval 0
  initialize_layer_plugins();
  load_sprite(10, "*0", 0, 0, std::nullopt, true);
  load_sprite(11, "*1", 0, 0, std::nullopt, true);
  plugin_host.LayerTable[0].last_tick = platform::now_ms();
  int ticks = 0;
  for (int ms = 0; ms < 1000; ms += 10) {
    animate_pictures();
    platform::sleep_ms(10);
  }
  ticks = snow_calls().timer;
  // Called when more than 100 ms have passed since the last call: every 110 ms.
  EXPECT_EQ(ticks, 9);
  // A tick that asks for it composes the scene again, which calls Draw.
  EXPECT_GE(snow_calls().draw, ticks);
  set_sprite_visible(10, 0);  // hidden: no timer
  for (int ms = 0; ms < 500; ms += 10) {
    animate_pictures();
    platform::sleep_ms(10);
  }
  EXPECT_EQ(snow_calls().timer, ticks);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin
