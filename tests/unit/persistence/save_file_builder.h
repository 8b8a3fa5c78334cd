// Save files written from the save format's field table alone, independently of the
// engine's writer: the tests compare the engine's files with these, and load these.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavorin {

// An int is 4 bytes little-endian, two's complement; a string its bytes and one 0 byte.
class FieldWriter {
 public:
  FieldWriter& i(int value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<char>(v >> (8 * k)));
    return *this;
  }
  FieldWriter& s(const std::string& text) {
    bytes_ += text;
    bytes_.push_back('\0');
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct BuiltSprite {
  std::string image;
  int x = 0, y = 0, visible = 0, cell = 0;
};

// The fields of a saved game, named as the table names them, with the values a fresh
// run on a 640 × 480 screen has. Texts are Shift-JIS bytes.
struct BuiltSave {
  int version = 1;
  int bold = 1, shadow = 1, page_text_length = 0, rclick_enabled = 1;
  int red = 255, green = 255, blue = 255;
  std::string cursor_image[2];
  int effect = 1, effect_ms = 0;
  std::string effect_mask;
  int text_x = 21, text_y = 16, columns = 23, lines = 16;
  int font_w = 26, font_h = 26, pitch_x = 26, pitch_y = 28;
  int win_color = 0x999999, speed = 20;
  int win_x1 = 0, win_y1 = 0, win_x2 = 640, win_y2 = 480;
  std::string window_image;
  int cursor_relative[2] = {1, 1}, cursor_x[2] = {0, 0}, cursor_y[2] = {0, 0};
  std::string background = "black";
  std::string standing[3];
  int standing_x[3] = {}, standing_y[3] = {}, standing_cell[3] = {};
  std::map<int, BuiltSprite> sprites;  // every other sprite is empty at (0, 0)
  int local_variables = 200;
  std::map<int, int> numbers;  // every other is 0
  std::map<int, std::string> strings;
  std::vector<int> call_stack;
  int monocro = 0, mono_blue = 0, mono_green = 0, mono_red = 0, nega = 0;
  // The values after the number in `bar` and `prnum`; every other is out of use (x −1).
  std::map<int, std::array<int, 7>> bars;
  std::map<int, std::array<int, 6>> number_displays;
  std::string midi, wave;
  int cd_track = -1, midi_loop = 0, wave_loop = 0, cd_loop = 0, bgm_loop = 0, bgm_resume = 0;
  std::string bgm;
  int erase_mode = 1, textmode = 1;
  int menu_speed_index = 1, all_sprites_hidden = 0, lookback_on = 1;
  std::string button_image;
  std::vector<std::vector<int>> arrays;
  int effect_speed = 0, erase_keep_standing = 0;
  std::string intro, loop;
  int ruby_on = 0, ruby_w = -1, ruby_h = -1;
  std::string ruby_face;
  std::vector<std::string> pages;  // oldest first
  int line = 0, colons = 0;

  // The file, field by field in the table's order.
  std::string file() const {
    FieldWriter f;
    f.i(version).i(bold).i(shadow).i(page_text_length).i(rclick_enabled);
    f.i(red).i(blue).i(green);  // the file has always kept them in this order
    f.s(cursor_image[0]).s(cursor_image[1]);
    f.i(effect).i(effect_ms).s(effect_mask);
    f.i(text_x).i(text_y).i(columns).i(lines).i(font_w).i(font_h).i(pitch_x).i(pitch_y);
    f.i(win_color).i(speed);
    f.i(win_x1).i(win_y1).i(win_x2).i(win_y2);
    f.s(window_image);
    f.i(cursor_relative[0]).i(cursor_relative[1]);
    f.i(cursor_x[0]).i(cursor_x[1]).i(cursor_y[0]).i(cursor_y[1]);
    f.s(background);
    for (const std::string& name : standing) f.s(name);
    for (int x : standing_x) f.i(x);
    for (int y : standing_y) f.i(y);
    for (int cell : standing_cell) f.i(cell);
    for (int n = 0; n < 1000; ++n) {
      auto it = sprites.find(n);
      BuiltSprite sprite = it == sprites.end() ? BuiltSprite{} : it->second;
      f.s(sprite.image).i(sprite.x).i(sprite.y).i(sprite.visible).i(sprite.cell);
    }
    for (int n = 0; n < local_variables; ++n) {
      auto number = numbers.find(n);
      auto text = strings.find(n);
      f.i(number == numbers.end() ? 0 : number->second);
      f.s(text == strings.end() ? std::string() : text->second);
    }
    f.i(static_cast<int>(call_stack.size()));
    for (int entry : call_stack) f.i(entry);
    f.i(monocro).i(mono_blue).i(mono_green).i(mono_red).i(nega);
    f.s(midi).s(wave).i(cd_track).i(midi_loop).i(wave_loop).i(cd_loop).i(bgm_loop);
    f.i(bgm_resume).s(bgm);
    f.i(erase_mode).i(textmode);
    if (version > 0) {
      for (int n = 0; n < 100; ++n) {
        auto bar = bars.find(n);
        for (int v : bar == bars.end() ? std::array<int, 7>{0, -1, 0, 0, 0, 0, 0} : bar->second)
          f.i(v);
      }
      for (int n = 0; n < 100; ++n) {
        auto number = number_displays.find(n);
        for (int v : number == number_displays.end() ? std::array<int, 6>{0, -1, 0, 0, 0, 0}
                                                     : number->second)
          f.i(v);
      }
    }
    f.i(menu_speed_index).i(all_sprites_hidden).i(lookback_on).s(button_image);
    for (const auto& array : arrays)
      for (int element : array) f.i(element);
    f.i(effect_speed).i(erase_keep_standing).s(intro).s(loop);
    f.i(ruby_on).i(ruby_w).i(ruby_h).s(ruby_face);
    f.i(static_cast<int>(pages.size()));
    for (const std::string& page : pages) f.s(page);
    f.i(line).i(colons);
    return f.bytes();
  }
};

}  // namespace tavorin
