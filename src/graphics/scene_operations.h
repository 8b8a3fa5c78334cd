// The scene changes behind the scene commands, with their operands already read. Each
// marks what it changes in DirtyRect; none of them shows anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavorin {

// bg: a colour (`name` is "black", "white" or "#rrggbb") or an image string, which is
// centred on black when its size differs from the screen. Both remove the standing
// images and mark the whole screen.
void set_background_colour(const std::string& name, uint32_t rgb);
// A fresh screen-sized (or alias-sized) picture, as bg makes for every operand that is
// not a quoted string, so that the picture named next is loaded anew.
void create_background_surface();
void set_background_image(const std::string& image);

void load_standing(int position, const std::string& image);
void clear_standing(int position);
void set_standing_alpha(int position, int alpha);

// A script's sprite number outside 0–999 ends the run with the undefined-sprite error.
void check_sprite_number(int n);
void load_sprite(int n, const std::string& image, int x, int y, std::optional<int> alpha,
                 bool visible);
void clear_sprite(int n);  // -1 = every sprite, which also moves them to (-1000, -1000)
void set_sprite_visible(int n, int flag);
void move_sprite(int n, int dx, int dy, std::optional<int> dalpha);
void place_sprite(int n, int x, int y, std::optional<int> alpha);
void set_sprite_cell(int n, int cell);
void reload_sprite(int n);  // -1 = the text window's frame picture
void set_all_sprites_hidden(bool hidden);

}  // namespace tavorin
