// The test pad: a virtual SDL joystick of the game-controller kind, driven by the lines
// of a file that the test appends to: `pad BUTTON`, `padup BUTTON` (SDL's button names,
// as in the events file), `stick X Y` (the left stick, -32768…32767), and `unplug` and
// `plug` (the pad taken away and brought back).
#include "platform/gtk/gamepad_test_pad.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace tavorin {

namespace platform {

namespace {

struct TestPad {
  SDL_Joystick* joystick = nullptr;  // while it is plugged in
  int file = -1;
  std::string partial;  // the start of a line not yet ended
};
TestPad test_pad;

void plug_in() {
  if (test_pad.joystick) return;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Tavorin test pad";
  int device_index = SDL_JoystickAttachVirtualEx(&desc);
  if (device_index >= 0) test_pad.joystick = SDL_JoystickOpen(device_index);
  if (!test_pad.joystick) std::fprintf(stderr, "tavorin: test pad: %s\n", SDL_GetError());
}

// Device indexes move as devices come and go: the pad's is looked up by its instance.
void unplug() {
  if (!test_pad.joystick) return;
  SDL_JoystickID instance = SDL_JoystickInstanceID(test_pad.joystick);
  SDL_JoystickClose(test_pad.joystick);
  test_pad.joystick = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
}

void run_line(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name;
  in >> verb;
  if (verb == "unplug") {
    unplug();
  } else if (verb == "plug") {
    plug_in();
  } else if (!test_pad.joystick && !verb.empty()) {
    std::fprintf(stderr, "tavorin: test pad: \"%s\" while it is unplugged\n", line.c_str());
  } else if (verb == "pad" || verb == "padup") {
    in >> name;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
      std::fprintf(stderr, "tavorin: test pad: unknown button \"%s\"\n", name.c_str());
      return;
    }
    SDL_JoystickSetVirtualButton(test_pad.joystick, button, verb == "pad" ? 1 : 0);
  } else if (verb == "stick") {
    int x = 0, y = 0;
    in >> x >> y;
    SDL_JoystickSetVirtualAxis(test_pad.joystick, SDL_CONTROLLER_AXIS_LEFTX,
                               static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(test_pad.joystick, SDL_CONTROLLER_AXIS_LEFTY,
                               static_cast<Sint16>(y));
  } else if (!verb.empty()) {
    std::fprintf(stderr, "tavorin: test pad: cannot read \"%s\"\n", line.c_str());
  }
}

}  // namespace

void attach_test_pad_if_asked() {
  const char* path = std::getenv("TAVORIN_TEST_VIRTUAL_PAD");
  if (!path || !*path || test_pad.file >= 0) return;
  test_pad.file = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (test_pad.file < 0) {
    std::fprintf(stderr, "tavorin: test pad: cannot open %s\n", path);
    return;
  }
  plug_in();
}

void detach_test_pad() {
  unplug();
  if (test_pad.file >= 0) close(test_pad.file);
  test_pad = TestPad{};
}

void feed_test_pad() {
  if (test_pad.file < 0) return;
  char buffer[512];
  ssize_t got;
  while ((got = read(test_pad.file, buffer, sizeof buffer)) > 0) {
    test_pad.partial.append(buffer, static_cast<size_t>(got));
    size_t end;
    while ((end = test_pad.partial.find('\n')) != std::string::npos) {
      run_line(test_pad.partial.substr(0, end));
      test_pad.partial.erase(0, end + 1);
    }
  }
}

}  // namespace platform

}  // namespace tavorin
