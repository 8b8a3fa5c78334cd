/* A sample layer plug-in: snow falling over the scene.
 *
 *   setlayer 0,50,"snow.dll/count=120 seed=7"     in the define block
 *   lsp 20,"*0"                                   shows the layer at sprite 20's depth
 *   layermessage 0,"click"                        a gust: the wind turns
 *
 * Parameters (all optional): count=N flakes (at most 1000, default 100), seed=N for the
 * flakes' places, colour=RRGGBB (white), and fill=RRGGBB, which draws the layer as one
 * flat colour instead of snow (a plain overlay, handy for trying depths).
 *
 * Messages: "click" turns the wind (still, right, left, still …) and asks for the scene
 * to be drawn again; "stop" and "start" hold and free the fall; "snow" and "fill=RRGGBB"
 * switch between snow and the flat colour (and ask for the scene to be drawn again);
 * "ticks", "draws" and "count" put the number of Timer calls, Draw calls or flakes in the
 * return value.
 *
 * The flakes move only when the engine calls Timer, so a headless run on the engine's
 * virtual clock is the same every time. */
#include <stdlib.h>
#include <string.h>

#include "tavorin/plugin.h"

#define EXPORT __attribute__((visibility("default")))
#define MAX_FLAKES 1000

typedef struct Flake {
  int32_t x, y, speed, size;
} Flake;

/* What the engine has called so far (read by the tests). */
typedef struct SnowCalls {
  int32_t initialize, finalize, timer, draw, message;
  int32_t last_rect[4];
} SnowCalls;
EXPORT SnowCalls snow_calls;

static struct {
  Flake flakes[MAX_FLAKES];
  int count;
  int width, height;
  int wind;
  int stopped;
  uint32_t random;
  uint32_t colour; /* 0xRRGGBB */
  int32_t fill;    /* 0xRRGGBB, or -1 for snow */
} snow;

static uint32_t next_random(void) {
  snow.random = snow.random * 1103515245u + 12345u;
  return (snow.random >> 16) & 0x7FFF;
}

static const char* value_of(const char* parameters, const char* key) {
  size_t n = strlen(key);
  for (const char* p = parameters; (p = strstr(p, key)) != NULL; p += n)
    if ((p == parameters || p[-1] == ' ') && p[n] == '=') return p + n + 1;
  return NULL;
}

static long number(const char* parameters, const char* key, long fallback, int base) {
  const char* v = value_of(parameters, key);
  return v ? strtol(v, NULL, base) : fallback;
}

static void place(Flake* f, int anywhere) {
  f->x = (int32_t)(next_random() % (uint32_t)snow.width);
  f->y = anywhere ? (int32_t)(next_random() % (uint32_t)snow.height) : 0;
  f->speed = 1 + (int32_t)(next_random() % 3);
  f->size = f->speed == 3 ? 3 : 2;
}

EXPORT void Initialize(const char* parameters) {
  snow_calls.initialize++;
  TavoGetWindowSize(&snow.width, &snow.height);
  if (snow.width <= 0 || snow.height <= 0) snow.width = snow.height = 1;
  long count = number(parameters, "count", 100, 10);
  snow.count = count < 0 ? 0 : count > MAX_FLAKES ? MAX_FLAKES : (int)count;
  snow.random = (uint32_t)number(parameters, "seed", 1, 10);
  snow.colour = (uint32_t)number(parameters, "colour", 0xFFFFFF, 16);
  snow.fill = value_of(parameters, "fill") ? (int32_t)number(parameters, "fill", 0, 16) : -1;
  snow.wind = 0;
  snow.stopped = 0;
  for (int i = 0; i < snow.count; ++i) place(&snow.flakes[i], 1);
}

EXPORT void Finalize(void) {
  snow_calls.finalize++;
  snow.count = 0;
}

EXPORT int32_t Timer(void) {
  snow_calls.timer++;
  if (snow.stopped || snow.fill >= 0) return 0;
  for (int i = 0; i < snow.count; ++i) {
    Flake* f = &snow.flakes[i];
    f->y += f->speed;
    f->x = (f->x + snow.wind + snow.width) % snow.width;
    if (f->y >= snow.height) place(f, 0);
  }
  return 1;
}

static void put(uint8_t* bits, int stride, int x, int y, uint32_t rgb) {
  uint8_t* p = bits + (size_t)stride * (size_t)(snow.height - 1 - y) + 3 * (size_t)x;
  p[0] = (uint8_t)rgb;
  p[1] = (uint8_t)(rgb >> 8);
  p[2] = (uint8_t)(rgb >> 16);
}

EXPORT void Draw(uint8_t* scene_bits, const int32_t* rect) {
  snow_calls.draw++;
  memcpy(snow_calls.last_rect, rect, sizeof snow_calls.last_rect);
  const int stride = ((snow.width * 24 + 31) / 32) * 4;
  int left = rect[0] < 0 ? 0 : rect[0], top = rect[1] < 0 ? 0 : rect[1];
  int right = rect[2] >= snow.width ? snow.width - 1 : rect[2];
  int bottom = rect[3] >= snow.height ? snow.height - 1 : rect[3];
  if (snow.fill >= 0) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) put(scene_bits, stride, x, y, (uint32_t)snow.fill);
    return;
  }
  for (int i = 0; i < snow.count; ++i) {
    const Flake* f = &snow.flakes[i];
    for (int y = f->y; y < f->y + f->size; ++y)
      for (int x = f->x; x < f->x + f->size; ++x)
        if (x >= left && x <= right && y >= top && y <= bottom)
          put(scene_bits, stride, x, y, snow.colour);
  }
}

EXPORT int32_t Message(const char* message, int32_t* return_value, char* return_string) {
  snow_calls.message++;
  (void)return_string;
  if (strcmp(message, "click") == 0) {
    snow.wind = snow.wind == 0 ? 2 : snow.wind == 2 ? -2 : 0;
    return 1;
  }
  if (strcmp(message, "snow") == 0 || strncmp(message, "fill=", 5) == 0) {
    snow.fill = message[0] == 's' ? -1 : (int32_t)strtol(message + 5, NULL, 16);
    return 1;
  }
  if (strcmp(message, "stop") == 0) snow.stopped = 1;
  if (strcmp(message, "start") == 0) snow.stopped = 0;
  if (strcmp(message, "ticks") == 0) *return_value = snow_calls.timer;
  if (strcmp(message, "draws") == 0) *return_value = snow_calls.draw;
  if (strcmp(message, "count") == 0) *return_value = snow.count;
  return 0;
}
