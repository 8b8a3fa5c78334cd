// The main window's procedure.
#include "shell/window_proc.h"

#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"

namespace {

void repaint_display() {
  Surface& display = screen.DisplaySurface;
  if (!display.has_picture()) return;
  platform::repaint_from(display.view(), {0, 0, shell.ScreenWidth, shell.ScreenHeight});
}

void button_released(int& flag, const platform::Message& m) {
  if (input.automode_on || input.skip_mode) {
    input.automode_on = 0;
    input.skip_mode = 0;
    return;
  }
  flag = 1;
  app.mouse_x = m.x;
  app.mouse_y = m.y;
}

}  // namespace

void window_proc(const platform::Message& m) {
  app.last_message = m.id;
  switch (m.id) {
    case platform::WM_CLOSE:
      handle_close_request();
      break;
    case platform::WM_PAINT:
      repaint_display();
      break;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_RBUTTONDOWN:
      app.mouse_x = m.x;
      app.mouse_y = m.y;
      break;
    case platform::WM_LBUTTONUP:
      button_released(input.left_click, m);
      break;
    case platform::WM_RBUTTONUP:
      button_released(input.right_click, m);
      break;
    case platform::WM_CHAR:
      input.skip_mode = 0;
      app.mouse_x = static_cast<int>(m.wparam);
      if (m.wparam == ' ' || m.wparam == '\r') input.left_click = 1;
      break;
    case platform::WM_COMMAND:
      if (m.wparam == 40001) platform::post_message(platform::WM_CLOSE);
      break;
    default:
      break;
  }
}
