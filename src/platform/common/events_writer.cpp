// A recorded session written as an events file.
#include <algorithm>

#include "platform/common/keys.h"
#include "platform/common/session_record.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Turns a recorded session into text, line by line. events_text walks the actions in order, writes
// a wait where time has passed, and puts a press and its release, with a move just before a click,
// on one line where joins allows it. Whatever is left goes through action_lines, which hands
// buttons, keys and characters to their own helpers. The seed precedes the actions and the answers
// follow them.
std::string button_line(const InputAction& a) {
  bool left = a.button == MouseButton::Left;
  return a.down ? (left ? "ldown" : "rdown") : (left ? "lup" : "rup");
}

std::string key_line(const InputAction& a) {
  std::string name = key_name_for(a.vk, a.down ? a.typed : 0, a.down);
  // When the typed character and direction give no name, the key code is tried without them before
  // the key is written as a remark.
  if (name.empty()) name = key_name_for(a.vk, 0, false);
  if (name.empty()) return "# a key the events file has no name for (" + std::to_string(a.vk) + ")";
  return (a.down ? "keydown " : "keyup ") + name;
}

std::vector<std::string> char_lines(const std::string& sjis) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < sjis.size();) {
    // A lead byte takes its trail byte with it, so that both are converted as one character; a
    // lead byte that ends the string stands alone.
    size_t width = is_sjis_lead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
    std::string c = sjis_to_utf8(sjis.substr(i, width));
    lines.push_back(c == " " ? "char space" : "char " + c);
    i += width;
  }
  return lines;
}

std::vector<std::string> action_lines(const InputAction& a) {
  switch (a.kind) {
    case InputAction::Kind::Motion:
      return {"move " + std::to_string(a.x) + " " + std::to_string(a.y)};
    case InputAction::Kind::Button:
      return {button_line(a)};
    case InputAction::Kind::Key:
      return {key_line(a)};
    case InputAction::Kind::Wheel:
      return {a.delta > 0 ? "wheel up" : "wheel down"};
    case InputAction::Kind::Chars:
      return char_lines(a.chars);
    case InputAction::Kind::Message:
      if (a.id == WM_COMMAND) return {"menu " + std::to_string(a.wparam)};
      if (a.id == WM_CLOSE) return {"close"};
      return {"# a message the events file has no line for (" + std::to_string(a.id) + ")"};
    case InputAction::Kind::DebugCheckBox:
      return {a.down ? "check 1009" : "uncheck 1009"};
  }
  return {};
}

// A press and its release at the same moment read as one click or key, and a move
// just before a click as its position.
bool joins(const RecordedAction& down, const RecordedAction& up) {
  const InputAction &d = down.action, &u = up.action;
  if (down.due_ms != up.due_ms || d.kind != u.kind || !d.down || u.down) return false;
  if (d.kind == InputAction::Kind::Button) return d.button == u.button;
  // A key without a name here stays unjoined, so that its press and release go through key_line
  // and its second lookup.
  return d.kind == InputAction::Kind::Key && d.vk == u.vk && key_name_for(d.vk, d.typed) != "";
}

}  // namespace

std::string events_text(const SessionRecord& r) {
  std::string text = "# the input of a desktop session, recorded by tavorin --record\n";
  if (r.seed) text += "seed " + std::to_string(*r.seed) + "\n";
  uint64_t clock = r.file_origin_ms;
  const auto& actions = r.actions;
  for (size_t i = 0; i < actions.size(); ++i) {
    const RecordedAction& a = actions[i];
    if (a.due_ms > clock) text += "wait " + std::to_string(a.due_ms - clock) + "\n";
    // The clock never runs back: from 1000, an action due at 1200 gives "wait 200", and one then
    // due at 1150 gives no wait and leaves the clock at 1200.
    clock = std::max(clock, a.due_ms);
    const InputAction& x = a.action;
    // Move, press and release must all share one moment. A move to 10, 20 with a left click
    // becomes "click 10 20", and the two extra actions are skipped.
    if (x.kind == InputAction::Kind::Motion && i + 2 < actions.size() &&
        actions[i + 1].due_ms == a.due_ms &&
        actions[i + 1].action.kind == InputAction::Kind::Button &&
        joins(actions[i + 1], actions[i + 2])) {
      bool left = actions[i + 1].action.button == MouseButton::Left;
      text += std::string(left ? "click " : "rclick ") + std::to_string(x.x) + " " +
              std::to_string(x.y) + "\n";
      i += 2;
      continue;
    }
    if (i + 1 < actions.size() && joins(a, actions[i + 1])) {
      if (x.kind == InputAction::Kind::Button)
        text += x.button == MouseButton::Left ? "click\n" : "rclick\n";
      else
        text += "key " + key_name_for(x.vk, x.typed) + "\n";
      ++i;
      continue;
    }
    for (const std::string& line : action_lines(x)) text += line + "\n";
  }
  for (const std::string& answer : r.answers) text += "answer " + answer + "\n";
  return text;
}

}  // namespace platform

}  // namespace tavorin
