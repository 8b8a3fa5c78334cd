/* A sample procedure plug-in. The script hands it values in the parameter text, which it
 * builds from its variables, and takes the results back into variables with getret:
 *
 *   exec_dll "calc.dll/add 2 3"           return value 5, return text "5"
 *   exec_dll "calc.dll/upper abc"         return value 3 (the length), return text "ABC"
 *   exec_dll "calc.dll/size pic.bmp"      the picture's width, return text "W H" (AllocDIB)
 *   exec_dll "calc.dll/screen"            the screen's width, return text "W H"
 *   exec_dll "calc.dll/fill R G B"        fills the display picture, shows it (result 1)
 *   exec_dll "calc.dll/events N"          lets the window handle its messages N times;
 *                                         return value 1 when it was asked to close
 *
 * Anything else leaves return value -1 and the return text "?". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavorin/plugin.h"

#define EXPORT __attribute__((visibility("default")))

static void put_text(char* return_string, const char* text) {
  strncpy(return_string, text, TAVO_RETURN_STRING_SIZE - 1);
  return_string[TAVO_RETURN_STRING_SIZE - 1] = '\0';
}

static int starts(const char* text, const char* word, const char** rest) {
  size_t n = strlen(word);
  if (strncmp(text, word, n) != 0 || (text[n] != ' ' && text[n] != '\0')) return 0;
  *rest = text[n] == ' ' ? text + n + 1 : text + n;
  return 1;
}

EXPORT int32_t TavoPlugInMain(TavoInstance instance, TavoWindow window, const char* parameters,
                              int32_t* return_value, char* return_string) {
  (void)instance;
  (void)window;
  char text[TAVO_RETURN_STRING_SIZE];
  const char* rest = NULL;
  if (starts(parameters, "add", &rest)) {
    long a = 0, b = 0;
    sscanf(rest, "%ld %ld", &a, &b);
    *return_value = (int32_t)(a + b);
    snprintf(text, sizeof text, "%ld", a + b);
    put_text(return_string, text);
    return 0;
  }
  if (starts(parameters, "upper", &rest)) {
    size_t n = 0;
    for (; rest[n] && n < sizeof text - 1; ++n)
      text[n] = (rest[n] >= 'a' && rest[n] <= 'z') ? (char)(rest[n] - 'a' + 'A') : rest[n];
    text[n] = '\0';
    *return_value = (int32_t)n;
    put_text(return_string, text);
    return 0;
  }
  if (starts(parameters, "size", &rest)) {
    TavoDibRecord dib;
    AllocDIB(&dib, rest);
    *return_value = dib.width;
    snprintf(text, sizeof text, "%d %d", (int)dib.width, (int)dib.height);
    put_text(return_string, text);
    FreeDIB(&dib);
    return 0;
  }
  if (starts(parameters, "screen", &rest)) {
    int32_t w = 0, h = 0;
    TavoGetWindowSize(&w, &h);
    *return_value = w;
    snprintf(text, sizeof text, "%d %d", (int)w, (int)h);
    put_text(return_string, text);
    return 0;
  }
  if (starts(parameters, "fill", &rest)) {
    int r = 0, g = 0, b = 0;
    sscanf(rest, "%d %d %d", &r, &g, &b);
    DrawFill(r, g, b);
    TavoRefreshWindow();
    *return_value = 0;
    return 1;
  }
  if (starts(parameters, "events", &rest)) {
    int times = atoi(rest), closing = 0;
    for (int i = 0; i < times && !closing; ++i) closing = TavoDoEvents();
    *return_value = closing;
    return 0;
  }
  *return_value = -1;
  put_text(return_string, "?");
  return 0;
}
