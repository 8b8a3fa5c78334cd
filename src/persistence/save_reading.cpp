// Reading a save file, and what no saved game can hold. A save file is outside input:
// it may be cut short, damaged or made to harm, and is never trusted further than the
// engine itself could have written it.
#include "persistence/save_reading.h"

#include "engine/control_flow.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "persistence/serialize_state.h"

namespace tavorin {

namespace {

// Read from the top: a loop frame's top entry is its negated position (≤ 0) over its
// step, end and variable; anything above 0 is a subroutine's return position.
bool call_stack_is_the_engines(const std::vector<int>& stack, int script_length) {
  for (int k = static_cast<int>(stack.size()) - 1; k >= 0;) {
    int top = stack[k];
    if (top > 0) {
      if (top > script_length) return false;
      k -= 1;
      continue;
    }
    if (k < kLoopFrameSize - 1 || top < -script_length) return false;
    int variable = stack[k - 3];
    if (variable < 0 || variable >= kVariableCount) return false;
    k -= kLoopFrameSize;
  }
  return true;
}

void damage(SaveReading& r, const char* name) {
  if (r.damaged) return;
  r.damaged = true;
  r.damaged_at = {name, -1, 0};
}

}  // namespace

SaveReading read_save_bytes(std::string_view bytes, int local_variables,
                            const std::vector<size_t>& array_sizes, int script_length) {
  SaveReading r;
  shape_for_reading(r.state, local_variables, array_sizes);
  SaveStream io = SaveStream::reader(bytes);
  serialize_state(io, r.state);
  serialize_final_fields(io, r.state);
  r.state.final = true;
  r.cut = io.cut();
  r.cut_at = io.cut_at();
  r.damaged = io.damaged();
  r.damaged_at = io.damaged_at();
  const SaveState& s = r.state;
  // What `setwindow` refuses, and a colour component beyond a byte, no saved game holds.
  if (s.columns < 0) damage(r, "columns");
  if (s.lines < 0) damage(r, "lines");
  if (s.text_red < 0 || s.text_red > 255) damage(r, "text_red");
  if (s.text_blue < 0 || s.text_blue > 255) damage(r, "text_blue");
  if (s.text_green < 0 || s.text_green > 255) damage(r, "text_green");
  if (!call_stack_is_the_engines(s.call_stack, script_length)) damage(r, "call_stack");
  if (s.line < 0) damage(r, "line");
  if (s.colons < 0) damage(r, "colons");
  return r;
}

int saved_position_in_script(int line, int colons) {
  const std::string& image = script.ScriptImage;
  const int length = script.ScriptLength;
  if (line < 0 || colons < 0) return -1;
  int p = 0;
  for (int n = 0; n < line; ++n) {
    while (p < length && image[p] != '\n') ++p;
    if (p >= length) return -1;
    ++p;
  }
  for (int n = 0; n < colons; ++n) {
    while (p < length && image[p] != ':' && image[p] != '\n') ++p;
    if (p >= length || image[p] == '\n') return -1;
    ++p;
  }
  return p;
}

}  // namespace tavorin
