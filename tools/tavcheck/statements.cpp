// The walk over the script image: labels, commands and their operands, the define
// block. Operands are split the way the engine's readers split them, and the forms
// that the engine's readers decide alone (labels, variable targets) are read with them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/command_index.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "resource/resource.h"
#include "tavcheck.h"
#include "tool_commands.h"

namespace tavorin {

namespace {

const unsigned char* bytes() {
  return reinterpret_cast<const unsigned char*>(script.ScriptImage.c_str());
}

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_word_start(unsigned char b) { return std::isalpha(b) || b == '_'; }
bool is_word_byte(unsigned char b) { return std::isalnum(b) || b == '_'; }

int skip_blanks_at(int p) {
  while (bytes()[p] == ' ' || bytes()[p] == '\t') ++p;
  return p;
}

std::string word_at(int& p) {
  std::string w;
  while (is_word_byte(bytes()[p])) w += static_cast<char>(std::tolower(bytes()[p++]));
  return w;
}

// Past a string literal starting at its opening quote (double-byte characters whole).
int past_string(int p) {
  ++p;
  for (;;) {
    unsigned char b = bytes()[p];
    if (b == '\0' || b == '\n') return p;
    if (b == '"') return p + 1;
    p += is_lead_byte(b) && bytes()[p + 1] != '\0' ? 2 : 1;
  }
}

bool statement_ends(unsigned char b) { return b == '\0' || b == '\n' || b == ':' || b == ';'; }

struct Operand {
  int start;  // first byte, after blanks
  int end;    // one past the last byte, before blanks
};

struct Label {
  std::string name;
  int position;
  bool reached_by_flow;
};

class Walker {
 public:
  explicit Walker(Findings& findings) : findings_(findings) {}
  void run();

 private:
  void statement_line(int& p);
  void statement(int& p, bool in_condition_tail);
  int condition(int p);
  std::vector<Operand> operands(int& p);
  void check_operands(const std::string& name, int name_pos, const std::vector<Operand>& ops);
  void note_reference(int p);
  void check_number(const std::string& name, int index, const Operand& op);
  void collect_user_commands();
  bool known_word(const std::string& name, int& index) const;

  Findings& findings_;
  void note_text_settings(const std::string& name, const std::vector<Operand>& ops);

  TextSettings text_;
  bool in_define_ = false;
  bool falls_through_ = true;  // the statement before can go on to the next line
  std::vector<Label> labels_;
  std::unordered_map<std::string, int> first_label_;
  std::set<std::string> referenced_;
  std::vector<std::pair<std::string, int>> references_;
  std::set<std::string> user_commands_;
  std::unordered_map<std::string, int> index_of_;
};

void Walker::collect_user_commands() {
  for (int i = 0; i < kCommandCount; ++i) index_of_.emplace(kCommandIndex[i], i);
  // `defsub NAME` anywhere: the names are known before any statement is judged.
  const std::string& image = script.ScriptImage;
  for (size_t at = image.find("defsub"); at != std::string::npos;
       at = image.find("defsub", at + 6)) {
    int p = skip_blanks_at(static_cast<int>(at) + 6);
    if (p == static_cast<int>(at) + 6) continue;
    std::string name = word_at(p);
    if (!name.empty()) user_commands_.insert(name);
  }
}

// `vNAME`, `dvNAME` and `mvNAME` play voice files; the engine takes any other word
// of that shape as one.
bool is_voice_shortcut(const std::string& name) {
  if (name.size() > 1 && name[0] == 'v') return true;
  return name.size() > 2 && name[1] == 'v' && (name[0] == 'd' || name[0] == 'm');
}

bool Walker::known_word(const std::string& name, int& index) const {
  auto it = index_of_.find(name);
  index = it == index_of_.end() ? -1 : it->second;
  return index >= 0;
}

void Walker::note_reference(int p) {
  int q = p + 1;
  std::string name = word_at(q);
  if (name.empty()) return;
  referenced_.insert(name);
  references_.push_back({name, p});
}

std::vector<Operand> Walker::operands(int& p) {
  std::vector<Operand> ops;
  p = skip_blanks_at(p);
  if (statement_ends(bytes()[p])) return ops;
  for (;;) {
    Operand op{p, p};
    int depth = 0;
    for (;;) {
      unsigned char b = bytes()[p];
      if (b == '"') {
        p = past_string(p);
      } else if (b == '(' || b == '[') {
        ++depth, ++p;
      } else if ((b == ')' || b == ']') && depth > 0) {
        --depth, ++p;
      } else if (b == '\0' || b == '\n' || b == ';' || (depth == 0 && (b == ',' || b == ':'))) {
        break;
      } else {
        p += is_lead_byte(b) && bytes()[p + 1] ? 2 : 1;
      }
      if (b != ' ' && b != '\t') op.end = p;
    }
    ops.push_back(op);
    if (bytes()[op.start] == '*' && is_word_start(bytes()[op.start + 1])) note_reference(op.start);
    if (bytes()[p] != ',') break;
    ++p;
    // A statement goes on after a comma on the next lines.
    for (;;) {
      p = skip_blanks_at(p);
      if (bytes()[p] != '\n') break;
      ++p;
    }
  }
  return ops;
}

// Past the condition of `if`/`notif`: terms and operators until a word that stands
// where an operator would, which begins the command.
int Walker::condition(int p) {
  bool operand_due = true;
  for (;;) {
    p = skip_blanks_at(p);
    unsigned char b = bytes()[p];
    if (statement_ends(b) && b != ':') return p;
    if (b == ':') return p;
    if (b == '"') {
      p = past_string(p);
      operand_due = false;
    } else if (b == '*' && operand_due && is_word_start(bytes()[p + 1])) {
      note_reference(p);
      ++p;
      word_at(p);
      operand_due = false;
    } else if (is_word_start(b)) {
      int q = p;
      std::string w = word_at(q);
      if (!operand_due && w != "mod") return p;
      p = q;
      operand_due = w == "mod" || w == "fchk" || w == "lchk";
      if (in_define_ && (w == "fchk" || w == "lchk"))
        findings_.error(p, "'" + w + "' cannot be tested in the define block");
    } else if (std::isdigit(b)) {
      while (std::isalnum(bytes()[p])) ++p;
      operand_due = false;
    } else if (b == '%' || b == '$' || b == '?') {
      ++p;
      operand_due = true;
    } else if (b == ')' || b == ']') {
      ++p;
      operand_due = false;
    } else {
      ++p;
      operand_due = true;
    }
  }
}

void Walker::statement(int& p, bool in_condition_tail) {
  int name_pos = p;
  std::string name = word_at(p);
  std::string builtin = name;
  bool forced_builtin = !name.empty() && name[0] == '_';
  if (forced_builtin) builtin = name.substr(1);
  if (name == "if" || name == "notif") {
    p = condition(p);
    p = skip_blanks_at(p);
    if (is_word_start(bytes()[p])) statement(p, true);
    falls_through_ = true;
    return;
  }
  int index = -1;
  bool user = !forced_builtin && user_commands_.count(name);
  if (!user && !known_word(builtin, index) && !is_voice_shortcut(builtin)) {
    findings_.error(name_pos, "unknown command '" + builtin + "'");
  } else if (index >= 0 && is_define_only(index) && !in_define_) {
    findings_.error(name_pos, "'" + builtin + "' belongs in the define block");
  }
  std::vector<Operand> ops = operands(p);
  if (index >= 0) check_operands(builtin, name_pos, ops);
  if (index >= 0) note_text_settings(builtin, ops);
  if (builtin == "game") in_define_ = false;
  if (builtin == "tav" && in_define_) resource_settings.archive_mode = true;
  if (!in_condition_tail) falls_through_ = !ends_the_flow(builtin);
}

// An expression of numbers, variables and operators alone, which the engine's reader can
// read now to the same end as at run time: no alias (a word), no array, and no division,
// whose divisor may be 0 only now, with the variables all 0.
bool reads_alone(const Operand& op) {
  for (int p = op.start; p < op.end; ++p) {
    unsigned char b = bytes()[p];
    if (std::isalpha(b) || b == '_' || b == '?' || b == '/' || b == '"' || b >= 0x80) return false;
  }
  return true;
}

void Walker::check_number(const std::string& name, int index, const Operand& op) {
  script.ScriptPos = op.start;
  read_int_expr();
  if (script.ScriptPos < op.end)
    findings_.error(script.ScriptPos, "operand " + std::to_string(index + 1) + " of '" + name +
                                          "' is not one number");
}

void Walker::check_operands(const std::string& name, int name_pos,
                            const std::vector<Operand>& ops) {
  const OperandShape* shape = operand_shape(name);
  if (!shape) return;
  int count = static_cast<int>(ops.size());
  if (count < shape->min || (shape->max >= 0 && count > shape->max)) {
    findings_.error(name_pos, "'" + name + "' takes " + describe_count(*shape) + ", not " +
                                  std::to_string(count));
    return;
  }
  int fixed = static_cast<int>(std::strlen(shape->kinds));
  int group = static_cast<int>(std::strlen(shape->repeat));
  if (shape->pairs && group && (count - fixed) % group != 0) {
    findings_.error(name_pos, "the operands of '" + name + "' come in groups of " +
                                  std::to_string(group) + ", and " + std::to_string(count) +
                                  " is not a whole number of them");
    return;
  }
  for (int i = 0; i < count; ++i) {
    char kind = operand_kind(*shape, i);
    const Operand& op = ops[i];
    // The engine's own readers judge the operand where its form decides it.
    script.ScriptPos = op.start;
    try {
      switch (kind) {
        case 'L':
          if (bytes()[op.start] == '*' || bytes()[op.start] == '"') read_label_operand();
          break;
        case 'V':
          if (bytes()[op.start] == '%' && std::isdigit(bytes()[op.start + 1]))
            read_num_var_target("", false);
          else if (bytes()[op.start] != '%')
            findings_.error(op.start, "operand " + std::to_string(i + 1) + " of '" + name +
                                          "' must be a numeric variable");
          break;
        case 'W':
          if (bytes()[op.start] != '$')
            findings_.error(op.start, "operand " + std::to_string(i + 1) + " of '" + name +
                                          "' must be a string variable");
          break;
        case 'N':
          if (bytes()[op.start] == '"' || bytes()[op.start] == '$' || bytes()[op.start] == '*')
            findings_.error(op.start, "operand " + std::to_string(i + 1) + " of '" + name +
                                          "' must be a number");
          else if (reads_alone(op))
            check_number(name, i, op);
          break;
        case 'S':
          if (bytes()[op.start] == '*' || std::isdigit(bytes()[op.start]) ||
              bytes()[op.start] == '%')
            findings_.error(op.start, "operand " + std::to_string(i + 1) + " of '" + name +
                                          "' must be a string");
          break;
        default:
          break;
      }
    } catch (const CaughtScriptError& e) {
      findings_.error(op.start, to_utf8(e.message));
    }
    if (kind == 'S' && bytes()[op.start] == '"' && names_resource(name, i)) {
      std::string literal(script.ScriptImage, op.start + 1, std::max(0, op.end - op.start - 2));
      std::string file = resource_file_of(literal);
      if (!file.empty() && !resource_exists(file))
        findings_.error(
            op.start, "'" + to_utf8(file) + "' is neither in the game folder nor in its archives");
    }
  }
}

// A literal number operand, or `fallback` for any other form.
int literal_or(const Operand& op, int fallback) {
  std::string text(script.ScriptImage, op.start, op.end - op.start);
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return fallback;
  return std::atoi(text.c_str());
}

void Walker::note_text_settings(const std::string& name, const std::vector<Operand>& ops) {
  if ((name == "setwindow" || name == "setwindow3") && ops.size() >= 8) {
    text_.columns = literal_or(ops[2], 0);
    text_.lines = literal_or(ops[3], 0);
    text_.font_h = literal_or(ops[5], 0);
    text_.line_gap = literal_or(ops[7], -1);
  } else if (name == "rubyon") {
    text_.ruby_on = true;
    text_.ruby_h = ops.size() >= 2 ? literal_or(ops[1], 0) : -1;
  } else if (name == "rubyoff") {
    text_.ruby_on = false;
  }
}

void Walker::statement_line(int& p) {
  for (;;) {
    p = skip_blanks_at(p);
    unsigned char b = bytes()[p];
    if (b == '\0') return;
    if (b == '\n') {
      ++p;
      return;
    }
    if (b == ':' || b == '~') {
      ++p;
      continue;
    }
    if (b == ';') {
      p = end_of_line(p);
      continue;
    }
    if (b == '*') {
      int q = p + 1;
      std::string name = word_at(q);
      if (!name.empty()) {
        auto [it, fresh] = first_label_.emplace(name, p);
        if (!fresh) findings_.error(p, "duplicate label '*" + name + "'");
        labels_.push_back({name, p, falls_through_});
        if (name == "define") in_define_ = true;
      }
      p = q;
      falls_through_ = true;
      continue;
    }
    if (is_word_start(b)) {
      statement(p, false);
      continue;
    }
    // Anything else begins a text line, which runs to the end of the line.
    int end = end_of_line(p);
    if (in_define_)
      findings_.error(p, "the define block cannot show text");
    else
      check_text_line(findings_, p, end, text_);
    falls_through_ = true;
    p = end;
  }
}

void Walker::run() {
  collect_user_commands();
  int p = 0;
  int size = static_cast<int>(script.ScriptImage.size());
  while (p < size && bytes()[p] != '\0') statement_line(p);
  for (const auto& [name, position] : references_)
    if (!first_label_.count(name))
      findings_.error(position, "label '*" + name + "' does not exist");
  for (const Label& label : labels_) {
    if (label.reached_by_flow || referenced_.count(label.name) || label.name == "define" ||
        label.name == "start" || user_commands_.count(label.name) ||
        first_label_[label.name] != label.position)
      continue;
    findings_.warning(label.position, "label '*" + label.name + "' is never reached");
  }
}

}  // namespace

bool check_statements(Findings& findings) {
  catch_script_errors = true;
  resource_settings.archive_mode = false;
  Walker(findings).run();
  return resource_settings.archive_mode;
}

}  // namespace tavorin
