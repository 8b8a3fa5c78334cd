// The choice display in menu mode, as the system menu shows its items: centred on the
// screen in the menu's pitches, chosen by the mouse or the keys, left by the right click.
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "headless_input.h"
#include "interaction/choices.h"
#include "text/layout.h"
#include "text/text_layer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

struct MenuCase {
  const char* name;
  const char* events;
  int result;
};

std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.name; }

class MenuModeChoice : public HeadlessInput, public ::testing::WithParamInterface<MenuCase> {
 protected:
  void SetUp() override {
    HeadlessInput::SetUp();
    program.ScreenWidth = 640;
    program.ScreenHeight = 480;
    create_screen_surfaces();
    scene_pass_defaults();
    text_pass_defaults();
    text_run_reset();
    menu_text_style = MenuTextStyle{};
    menu_backdrop_drawn = false;
    text_settings.menu_mode = true;
  }
  void TearDown() override {
    text_settings.menu_mode = false;
    HeadlessInput::TearDown();
  }
};

// Three items, the longest of 4 bytes, in pitches of 26 × 28: x from 320 − 26 to
// 320 + 26, item k from y = 240 − (1 − k) · 28 for one pitch.
TEST_P(MenuModeChoice, ItemsStandCentredOnTheScreen) {
  const MenuCase& c = GetParam();
  play(c.events);
  EXPECT_EQ(select_menu_choice({"ab", "abcd", "x"}, ChoiceLook{}), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MenuModeChoice,
    ::testing::Values(
        MenuCase{"middle_item", "wait 10\nclick 300 250\n", 1},
        MenuCase{"top_edge_of_the_first", "wait 10\nclick 300 212\n", 0},
        MenuCase{"bottom_edge_of_the_first", "wait 10\nclick 300 239\n", 0},
        MenuCase{"top_edge_of_the_second", "wait 10\nclick 300 240\n", 1},
        MenuCase{"bottom_edge_of_the_last", "wait 10\nclick 346 295\n", 2},
        MenuCase{"beside_them_nothing_then_the_first",
                 "wait 10\nclick 293 250\nwait 10\nclick 300 296\nwait 10\nclick 294 220\n", 0},
        MenuCase{"down_twice_then_enter",
                 "wait 10\nkey Down\nwait 200\nkey Down\nwait 200\nkey Return\n", 1},
        MenuCase{"up_wraps_to_the_last", "wait 10\nkey Up\nwait 200\nkey space\n", 2},
        MenuCase{"right_click_cancels", "wait 10\nmove 300 250\nwait 10\nrclick\n", -1},
        MenuCase{"escape_cancels", "wait 10\nkey Escape\n", -1}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace tavorin
