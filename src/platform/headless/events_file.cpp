// The events file reader: one event a line, `#` comments.
#include "platform/headless/events_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/common/gamepad_map.h"
#include "platform/common/keys.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// One input line, cut two ways: words for the verbs that take separate arguments, rest for `char`
// and `answer text`, where blanks belong to the value and must survive.
struct Line {
  std::vector<std::string> words;
  std::string rest;  // everything after the first word and one blank
};

// Takes off exactly one blank after the first word, so `char` followed by two blanks leaves rest
// as a single blank, which is a valid character. A line with no words, or with one word and
// nothing after it, leaves rest empty.
Line split_line(const std::string& text) {
  Line line;
  std::istringstream in(text);
  std::string word;
  while (in >> word) line.words.push_back(word);
  size_t start = text.find_first_not_of(" \t");
  size_t after_word = text.find_first_of(" \t", start);
  if (after_word != std::string::npos) line.rest = text.substr(after_word + 1);
  return line;
}

bool same_ignoring_case(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

// The whole word has to be a decimal number: "12ms" stops at the m and fails. An empty word is
// refused first, since strtoll would stop at its end and pass it as 0. On failure out may already
// have been overwritten.
bool parse_int(const std::string& word, long long& out) {
  if (word.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old value would fail a good number.
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(word.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// Goes through the wide overload so that a value outside int is refused rather than cut short; out
// changes only on success.
bool parse_int(const std::string& word, int& out) {
  long long value;
  if (!parse_int(word, value) || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// A key by name (F1…F12 and the table above, in any case) or a single character.
bool parse_key(const std::string& name, ScriptedEvent& event) {
  // Single characters come first, so "f" is the letter key and never a function key without its
  // number.
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    event.vk = vk_for_character(c);
    // Only printable ASCII types a character; other single bytes may still have a key code.
    event.typed = c >= 0x20 && c < 0x7F ? c : 0;
    return event.vk != 0;
  }
  for (const auto& key : named_keys())
    if (same_ignoring_case(name, key.name)) {
      event.vk = key.vk;
      event.typed = key.typed;
      return true;
    }
  int n;
  if ((name[0] == 'F' || name[0] == 'f') && parse_int(name.substr(1), n) && n >= 1 && n <= 12) {
    // F5 gives n = 5, so VK_F1 + 4.
    event.vk = VK_F1 + n - 1;
    return true;
  }
  return false;
}

// Turns lines into events, answers and a seed, with a clock that only `wait` moves. Call line()
// for each line in order and finish() once after the last. The first bad line sets the error and
// returns false; what was read before it stays in the script.
class Reader {
 public:
  Reader(EventScript& out, std::string& error, const std::string& file)
      : out_(out), error_(error), file_(file) {}

  bool line(const std::string& text, int number) {
    number_ = number;
    Line line = split_line(text);
    // `#` starts a comment only as the first thing on a line; after a verb it counts as an
    // argument.
    if (line.words.empty() || line.words[0][0] == '#') return true;
    const std::string& verb = line.words[0];
    std::vector<std::string> args(line.words.begin() + 1, line.words.end());
    // These four verbs return early: they either add no event or, like `char`, build their own.
    if (verb == "wait") return wait(args);
    if (verb == "answer") return answer(args, line.rest);
    if (verb == "char") return character(line.rest);
    if (verb == "seed") return seed(args);
    ScriptedEvent event;
    event.line = number;
    // Events carry absolute times: after `wait 100`, `click`, `wait 50`, `key a`, the click is due
    // at 100 and the key at 150.
    event.due_ms = clock_;
    if (verb == "click" || verb == "rclick" || verb == "ldown" || verb == "lup") {
      event.kind = verb == "click"    ? ScriptedEvent::Kind::Click
                   : verb == "rclick" ? ScriptedEvent::Kind::RightClick
                   : verb == "ldown"  ? ScriptedEvent::Kind::LeftDown
                                      : ScriptedEvent::Kind::LeftUp;
      if (!optional_point(args, event, verb)) return false;
    } else if (verb == "move") {
      event.kind = ScriptedEvent::Kind::Move;
      // The count is tested before point(), which reads args[0] and args[1] unchecked.
      if (args.size() != 2 || !point(args, event)) return fail("move needs X Y");
    } else if (verb == "wheel") {
      event.kind = ScriptedEvent::Kind::Wheel;
      if (args.size() != 1 || (args[0] != "up" && args[0] != "down"))
        return fail("wheel needs up or down");
      event.value = args[0] == "up" ? 120 : -120;
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      event.kind = verb == "key"       ? ScriptedEvent::Kind::Key
                   : verb == "keydown" ? ScriptedEvent::Kind::KeyDown
                                       : ScriptedEvent::Kind::KeyUp;
      if (args.size() != 1) return fail(verb + " needs one key name");
      if (!parse_key(args[0], event)) return fail("unknown key \"" + args[0] + "\"");
    } else if (verb == "menu") {
      event.kind = ScriptedEvent::Kind::Menu;
      if (args.size() != 1 || !parse_int(args[0], event.value) || event.value <= 0)
        return fail("menu needs a command number");
    } else if (verb == "rdown" || verb == "rup") {
      event.kind = verb == "rdown" ? ScriptedEvent::Kind::RightDown : ScriptedEvent::Kind::RightUp;
      if (!optional_point(args, event, verb)) return false;
    } else if (verb == "close") {
      event.kind = ScriptedEvent::Kind::Close;
      if (!args.empty()) return fail("close takes nothing after it");
    } else if (verb == "check" || verb == "uncheck") {
      event.kind = verb == "check" ? ScriptedEvent::Kind::Check : ScriptedEvent::Kind::Uncheck;
      if (args.size() != 1 || !parse_int(args[0], event.value) || event.value <= 0)
        return fail(verb + " needs a control id");
    } else if (verb == "pad" || verb == "padup") {
      event.kind = verb == "pad" ? ScriptedEvent::Kind::Pad : ScriptedEvent::Kind::PadUp;
      if (args.size() != 1) return fail(verb + " needs one button name");
      auto button = pad_button_named(args[0]);
      if (!button) return fail("unknown gamepad button \"" + args[0] + "\"");
      // The button goes into value, which mark_pad_taps() compares to pair presses with releases.
      event.value = static_cast<int>(*button);
    } else {
      return fail("unknown event \"" + verb + "\"");
    }
    out_.events.push_back(event);
    return true;
  }

  // Runs after the last line because a tap is known only once all later lines have been read.
  // Waits at the end of the file still count towards end_ms.
  void finish() {
    out_.end_ms = clock_;
    mark_pad_taps();
  }

 private:
  // Always returns false, so a caller can report and give up in one return statement.
  bool fail(const std::string& why) {
    error_ = file_ + " line " + std::to_string(number_) + ": " + why;
    return false;
  }

  bool point(const std::vector<std::string>& args, ScriptedEvent& event) {
    event.at_point = parse_int(args[0], event.x) && parse_int(args[1], event.y);
    return event.at_point;
  }

  bool optional_point(const std::vector<std::string>& args, ScriptedEvent& event,
                      const std::string& verb) {
    // No position is valid here, and at_point then keeps its default.
    if (args.empty()) return true;
    if (args.size() == 2 && point(args, event)) return true;
    return fail(verb + " takes no position or X Y");
  }

  bool wait(const std::vector<std::string>& args) {
    long long ms;
    if (args.size() != 1 || !parse_int(args[0], ms) || ms < 0)
      return fail("wait needs a number of milliseconds");
    clock_ += static_cast<uint64_t>(ms);
    return true;
  }

  // Answers go in a list of their own, in file order, and take no time from the clock.
  bool answer(const std::vector<std::string>& args, const std::string& rest) {
    ScriptedAnswer a;
    a.line = number_;
    const std::string kind = args.empty() ? "" : args[0];
    if (kind == "yes")
      a.kind = ScriptedAnswer::Kind::Yes;
    else if (kind == "no")
      a.kind = ScriptedAnswer::Kind::No;
    else if (kind == "ok")
      a.kind = ScriptedAnswer::Kind::Ok;
    else if (kind == "cancel")
      a.kind = ScriptedAnswer::Kind::Cancel;
    else if (kind == "text") {
      a.kind = ScriptedAnswer::Kind::Text;
      // The text is cut from rest to keep its inner blanks: "text Hello  you" gives "Hello  you",
      // skipping the four letters and one blank. A bare `answer text` gives an empty answer.
      size_t after = rest.find("text");
      std::string text = rest.size() > after + 5 ? rest.substr(after + 5) : std::string();
      if (!utf8_to_sjis(text, a.text))
        return fail("the answer text has a character without a Shift-JIS form");
    } else if (kind == "number") {
      a.kind = ScriptedAnswer::Kind::Number;
      if (args.size() != 2 || !parse_int(args[1], a.number))
        return fail("answer number needs a number");
    } else {
      return fail("answer needs yes, no, ok, cancel, text TEXT or number N");
    }
    // Text may hold several words and number has checked its own count; the other kinds must stand
    // alone.
    if (a.kind != ScriptedAnswer::Kind::Text && a.kind != ScriptedAnswer::Kind::Number &&
        args.size() != 1)
      return fail("answer " + kind + " takes nothing after it");
    out_.answers.push_back(a);
    return true;
  }

  bool seed(const std::vector<std::string>& args) {
    // Read as long long because the upper half of the uint32_t range does not fit an int. A later
    // `seed` line replaces an earlier one.
    long long value;
    if (args.size() != 1 || !parse_int(args[0], value) || value < 0 || value > UINT32_MAX)
      return fail("seed needs a number from 0 to 4294967295");
    out_.seed = static_cast<uint32_t>(value);
    return true;
  }

  // `char C`: one character (a blank counts), or the word space.
  bool character(const std::string& rest) {
    std::string c = rest == "space" ? std::string(" ") : rest;
    std::string sjis;
    if (!utf8_to_sjis(c, sjis) || sjis.empty()) return fail("char needs one character");
    // Counted in Shift-JIS bytes: one byte, or two when the first is a lead byte. "ab" is also two
    // bytes but fails, as "a" is no lead byte.
    bool one =
        sjis.size() == 1 || (sjis.size() == 2 && is_sjis_lead(static_cast<unsigned char>(sjis[0])));
    if (!one) return fail("char needs one character");
    ScriptedEvent event;
    event.kind = ScriptedEvent::Kind::Char;
    event.line = number_;
    event.due_ms = clock_;
    event.chars = sjis;
    out_.events.push_back(event);
    return true;
  }

  // A `pad` line that no `padup` of its button follows (before that button's next `pad`)
  // is a press and a release together, so that `pad a` alone clicks.
  void mark_pad_taps() {
    auto& events = out_.events;
    // For `pad a`, `pad b`, `padup a`, the search from the first line skips b and finds the
    // release, so a is held; b finds nothing and stays a tap.
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].kind != ScriptedEvent::Kind::Pad) continue;
      events[i].tap = true;
      for (size_t j = i + 1; j < events.size(); ++j) {
        bool pad_line = events[j].kind == ScriptedEvent::Kind::Pad ||
                        events[j].kind == ScriptedEvent::Kind::PadUp;
        if (!pad_line || events[j].value != events[i].value) continue;
        events[i].tap = events[j].kind == ScriptedEvent::Kind::Pad;
        break;
      }
    }
  }

  EventScript& out_;
  std::string& error_;
  // A reference, so the file name must outlive the reader.
  const std::string& file_;
  int number_ = 0;
  uint64_t clock_ = 0;  // the sum of the waits so far
};

}  // namespace

// Clears out first, so nothing from an earlier parse remains. After a failure out holds the lines
// before the bad one, without end_ms or the tap marks.
bool parse_events(std::string_view text, const std::string& file_name, EventScript& out,
                  std::string& error) {
  out = EventScript{};
  Reader reader(out, error, file_name);
  int number = 0;
  // The test on number lets an empty text through once, as one blank line, which is accepted.
  while (!text.empty() || number == 0) {
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Drops the carriage return of a CRLF line, which would otherwise end up in rest and spoil
    // `char` and `answer text`.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!reader.line(line, ++number)) return false;
    if (text.empty()) break;
  }
  reader.finish();
  return true;
}

}  // namespace platform

}  // namespace tavorin
