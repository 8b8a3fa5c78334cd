// The dry reading of a statement's operands: the form's kinds read in turn with the
// engine's operand readers, which move ScriptPos and change nothing else.
#include <cstring>

#include "engine/errors.h"
#include "engine/operand_forms.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"

namespace tavorin {

namespace {

bool statement_ends(unsigned char b) {
  return b == '\0' || b == '\n' || b == '\r' || b == ':' || b == ';';
}
bool is_word_start(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}

// The end of the bracketed group that opens at form[at].
size_t group_end(const char* form, size_t at) {
  int depth = 0;
  for (size_t i = at;; ++i) {
    char c = form[i];
    if (c == '[' || c == '{' || c == '<') ++depth;
    if (c == ']' || c == '}' || c == '>') --depth;
    if (depth == 0 || c == '\0') return i;
  }
}

int kinds_in(const char* form, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from; i < to; ++i) {
    char c = form[i];
    if (c == 'M')
      n += 2;
    else if (std::strchr("NTSLVvWwXRCHKBDGJPIYOEQ", c))
      ++n;
  }
  return n;
}

// Digits alone (after a sign, between blanks): a value the reading knows as the run will.
bool written_out(int from, int to) {
  const char* s = script.ScriptImage.c_str();
  while (from < to && (s[from] == ' ' || s[from] == '\t')) ++from;
  if (from < to && (s[from] == '-' || s[from] == '+')) ++from;
  bool digits = false;
  for (; from < to && s[from] >= '0' && s[from] <= '9'; ++from) digits = true;
  while (from < to && (s[from] == ' ' || s[from] == '\t')) ++from;
  return digits && from == to;
}

struct Stop {};  // the reading ends at a fault

class DryReader {
 public:
  DryReader(const char* form, DryReading& out)
      : form_(form[0] == '^' ? form + 1 : form), over_lines_(form[0] == '^'), out_(out) {}

  void run() {
    try {
      sequence(0, std::strlen(form_));
      finish();
    } catch (const Stop&) {
    }
    out_.operands = operands_;
  }

 private:
  unsigned char here() { return script_byte(); }

  // A comma comes next (over line ends, where the form lets it); ScriptPos is left
  // before it.
  bool comma_next() {
    skip_blanks();
    if (!over_lines_) return here() == ',';
    int at = script.ScriptPos;
    skip_blanks_and_newlines();
    bool comma = here() == ',';
    script.ScriptPos = at;
    return comma;
  }

  [[noreturn]] void fault(DryReading::Fault f, char kind) {
    out_.fault = f;
    out_.kind = kind;
    out_.operand = operands_;
    out_.position = script.ScriptPos;
    out_.in_group = in_group_;
    throw Stop{};
  }

  void comma() {
    if (!comma_next()) {
      if (statement_ends(here())) {
        ++operands_;  // the operand that is missing
        fault(DryReading::Fault::TooFew, 0);
      }
      guarded([] { expect_comma(); });  // the engine's own comma error
      return;
    }
    if (over_lines_) skip_blanks_and_newlines();
    ++script.ScriptPos;
    if (over_lines_)
      skip_blanks_and_newlines();
    else
      skip_blanks();
  }

  template <typename Read>
  void guarded(Read read) {
    try {
      read();
    } catch (const CaughtScriptError& e) {
      out_.title = e.title;
      out_.message = e.message;
      out_.operand = operands_;
      out_.kind = kind_;
      out_.position = e.position;
      out_.in_group = in_group_;
      out_.fault = DryReading::Fault::Reader;
      throw Stop{};
    }
  }

  void begin_operand(char kind) {
    skip_blanks();
    ++operands_;
    kind_ = kind;
    out_.operand_start = script.ScriptPos;
    if (statement_ends(here())) fault(DryReading::Fault::TooFew, kind);
  }

  void wrong_kind(char kind) { fault(DryReading::Fault::WrongKind, kind); }

  void variable(char sigil, bool number_as_expr, char kind) {
    if (here() != static_cast<unsigned char>(sigil)) wrong_kind(kind);
    guarded([&] { read_var_target(sigil, "", number_as_expr); });
  }

  void array(char kind) {
    if (here() != '?') wrong_kind(kind);
    guarded([] {
      ++script.ScriptPos;
      read_array_ref(ArrayRefMode::Declaration);  // the form alone: no array is looked up
    });
  }

  void colour(bool hash_required, char kind) {
    bool hash = here() == '#';
    if (hash_required && !hash) wrong_kind(kind);
    guarded([&] {
      read_color(script.ScriptImage.c_str() + script.ScriptPos + (hash ? 1 : 0));
      script.ScriptPos += hash ? 7 : 6;
      skip_blanks();
    });
  }

  // The words that stand for themselves where a string may stand: bg's black and white,
  // btndef's clear, mousecursor's off, and movie's stop (any word that begins with s).
  bool keyword() {
    if (!is_word_start(here())) return false;
    int at = script.ScriptPos;
    std::string word;
    guarded([&] { word = read_word(); });
    if (word == "black" || word == "white" || word == "clear" || word == "off" || word[0] == 's')
      return true;
    script.ScriptPos = at;
    return false;
  }

  void word(char kind) {
    if (!is_word_start(here())) wrong_kind(kind);
    guarded([] { read_word(); });
  }

  void operand(char kind) {
    begin_operand(kind);
    switch (kind) {
      default:  // 'N'
        guarded([] { read_int_expr(); });
        break;
      case 'T':
        guarded([] { read_int_term(); });
        break;
      case 'S':
        guarded([] { read_string_operand(); });
        break;
      case 'L':
        guarded([] { read_label_operand(); });
        break;
      case 'V':
      case 'v':
        variable('%', kind == 'v', kind);
        break;
      case 'W':
      case 'w':
        variable('$', kind == 'w', kind);
        break;
      case 'X':
        if (here() == '?')
          array(kind);
        else
          variable(here() == '$' ? '$' : '%', false, kind);
        break;
      case 'R':
        array(kind);
        break;
      case 'M': {
        char sigil = static_cast<char>(here());
        if (sigil == '?')
          array(kind);
        else
          variable(sigil == '$' ? '$' : '%', false, kind);
        comma();
        operand(sigil == '$' ? 'S' : 'N');
        break;
      }
      case 'C':
      case 'H':
        colour(kind == 'H', kind);
        break;
      case 'K':
        word(kind);
        break;
      case 'B':
        if (here() == '#')
          colour(true, kind);
        else if (!keyword())
          guarded([] { read_string_operand(); });  // any other word is a string alias
        break;
      case 'D':
        if (here() == '#')
          colour(true, kind);
        else
          word(kind);
        break;
      case 'G':
        if (here() == '#')
          colour(true, kind);
        else
          guarded([] { read_string_operand(); });
        break;
      case 'J':
        if (here() == '*')
          guarded([] { read_label_operand(); });
        else
          word(kind);
        break;
      case 'E': {
        // The effect number decides what follows: nothing for 1, a time, and for 15 and
        // 18 a mask too. Only a number written out is known before the run.
        int effect = 0;
        guarded([&] { effect = read_int_expr(); });
        if (!written_out(out_.operand_start, script.ScriptPos)) {
          if (comma_next()) {
            corners(1);
            if (comma_next()) {
              comma();
              operand('S');
            }
          }
        } else if (effect != 1) {
          corners(1);
          if (effect == 15 || effect == 18) {
            comma();
            operand('S');
          }
        }
        break;
      }
      case 'Q': {
        // The count of labels before the one jumped to.
        int count = 0;
        guarded([&] { count = read_int_expr(); });
        bool known = written_out(out_.operand_start, script.ScriptPos);
        comma();
        operand('L');
        for (int k = 0; known ? k < count : comma_next(); ++k) {
          comma();
          operand('L');
        }
        break;
      }
      case 'P':
        if (here() == '*') {
          guarded([] { read_label_operand(); });
          comma();
          operand('N');
        } else {
          word(kind);
        }
        break;
      case 'I': {
        // A variable's picture is known only in the run: its place may follow or not.
        bool known = here() == '"' || is_word_start(here());
        std::string picture;
        guarded([&] { picture = read_string_operand(); });
        if (known ? picture.empty() || picture[0] != '*' : comma_next()) corners(2);
        break;
      }
      case 'O': {
        if (!is_word_start(here())) wrong_kind(kind);
        std::string option;
        guarded([&] { option = read_word(); });
        if (option == "pos" || option == "position") corners(4);
        break;
      }
      case 'Y':
        if (here() == '#') {
          colour(true, kind);
          corners(4);
        } else {
          guarded([] { read_string_operand(); });
          corners(2);
        }
        break;
    }
  }

  void corners(int count) {
    for (int k = 0; k < count; ++k) {
      comma();
      operand('N');
    }
  }

  void sequence(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      char c = form_[i];
      if (c == ',') {
        comma();
      } else if (c == '[' || c == '{' || c == '<') {
        size_t end = group_end(form_, i);
        if (c == '[') {
          if (comma_next()) sequence(i + 1, end);
        } else if (c == '<') {
          skip_blanks();
          if (!statement_ends(here())) sequence(i + 1, end);
        } else {
          out_.group_size = kinds_in(form_, i + 1, end);
          while (comma_next()) {
            bool outer = in_group_;
            in_group_ = true;
            sequence(i + 1, end);
            in_group_ = outer;
          }
        }
        i = end;
      } else {
        operand(c);
      }
    }
  }

  // After the last operand: more commas are too many; what else follows must be what
  // the interpreter loop goes on with: the end of the statement, a `~`, a label or the
  // next statement's word.
  void finish() {
    if (comma_next()) {
      ++operands_;
      fault(DryReading::Fault::TooMany, 0);
    }
    unsigned char b = here();
    if (statement_ends(b) || is_word_start(b) || b == '~' || b == '*') return;
    if (operands_ == 0) {
      ++operands_;
      fault(DryReading::Fault::TooMany, 0);
    }
    fault(DryReading::Fault::NotOne, kind_);
  }

  const char* form_;
  bool over_lines_;
  DryReading& out_;
  int operands_ = 0;
  char kind_ = 0;
  bool in_group_ = false;
};

}  // namespace

DryReading read_operands_dry(const char* form) {
  DryReading out;
  DryReader(form, out).run();
  return out;
}

void form_counts(const char* form, int& min, int& max) {
  if (form[0] == '^') ++form;
  size_t length = std::strlen(form);
  min = 0;
  max = 0;
  bool bounded = true;
  for (size_t i = 0; i < length; ++i) {
    char c = form[i];
    if (c == '[' || c == '{' || c == '<') {
      size_t end = group_end(form, i);
      if (c == '{') bounded = false;
      max += kinds_in(form, i + 1, end);
      i = end;
    } else {
      int n = kinds_in(form, i, i + 1);
      min += n;
      max += n + (c == 'P' ? 1 : c == 'I' || c == 'E' ? 2 : c == 'Y' || c == 'O' ? 4 : 0);
      if (c == 'Q') {
        ++min;  // the count and at least one label
        bounded = false;
      }
    }
  }
  if (!bounded) max = -1;
}

}  // namespace tavorin
