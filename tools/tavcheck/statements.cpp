// The walk over the script image: labels, commands and their operands, the define
// block. Every built-in command's operands are read dry with the engine's own readers,
// in the form its handler reads them; they are also split at their commas, for the
// labels and files they name and for the counts in the messages.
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
#include "engine/engine_layer.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/operand_forms.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/archive_names.h"
#include "resource/resource.h"
#include "resource/resource_layer.h"
#include "tavcheck.h"
#include "text_page.h"
#include "tool_commands.h"

namespace tavorin {

using platform::sjis;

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

std::vector<OperandText> operand_texts(const std::vector<Operand>& ops) {
  std::vector<OperandText> texts;
  for (const Operand& op : ops) {
    bool literal = bytes()[op.start] == '"' && op.end - op.start >= 2 && bytes()[op.end - 1] == '"';
    if (literal)
      texts.push_back(
          {op.start, true, std::string(script.ScriptImage, op.start + 1, op.end - op.start - 2)});
    else
      texts.push_back(
          {op.start, false, std::string(script.ScriptImage, op.start, op.end - op.start)});
  }
  return texts;
}

class Walker {
 public:
  explicit Walker(Findings& findings) : findings_(findings) {}
  void run();

 private:
  void statement_line(int& p);
  void statement(int& p, bool in_condition_tail);
  int condition(int p);
  std::vector<Operand> operands(int& p);
  void check_operands(const std::string& name, int index, int name_pos, int after_name,
                      const std::vector<Operand>& ops, int& end);
  void check_resources(const std::string& name, const std::vector<Operand>& ops);
  void define_names(const std::string& name, int after_name);
  void archive_settings(const std::string& name, int after_name, const std::vector<Operand>& ops);
  void note_reference(int p);
  void collect_user_commands();
  bool known_word(const std::string& name, int& index) const;

  Findings& findings_;
  void note_text_settings(const std::string& name, const std::vector<Operand>& ops);

  TextSettings text_;
  TextPage page_{findings_};
  bool in_define_ = false;
  // After `noloaderror` or `jpegmode` a picture found nowhere is left empty, no error.
  bool missing_pictures_shown_ = false;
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
  // `addtavdir` may run before a resource that comes earlier in the script.
  for (size_t at = image.find("addtavdir"); at != std::string::npos;
       at = image.find("addtavdir", at + 9)) {
    int p = skip_blanks_at(static_cast<int>(at) + 9);
    if (bytes()[p] != '"') {
      second_archive_folders.unknown = true;
      continue;
    }
    int end = past_string(p);
    if (bytes()[end - 1] != '"') continue;
    std::string folder(image, p + 1, end - p - 2);
    second_archive_folders.named.push_back(without_trailing_backslash(folder));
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
  int after_name = skip_blanks_at(p);
  std::vector<Operand> ops = operands(p);
  if (index >= 0) {
    // Where the engine's readers end, the engine goes on with the next statement.
    int end = p;
    check_operands(builtin, index, name_pos, after_name, ops, end);
    // The choices' operands go on over line ends, commas first too; the labels there
    // are referenced as well.
    for (int q = p; q < end; ++q) {
      if (bytes()[q] == '"')
        q = past_string(q) - 1;
      else if (bytes()[q] == '*' && is_word_start(bytes()[q + 1]))
        note_reference(q);
    }
    p = end;
    check_resources(builtin, ops);
    check_plugins(findings_, builtin, operand_texts(ops));
    note_text_settings(builtin, ops);
    define_names(builtin, after_name);
  }
  if (index >= 0 || user)
    page_.command(builtin, operand_texts(ops), in_condition_tail, user, in_define_);
  if (builtin == "game") in_define_ = false;
  if (builtin == "tav" && in_define_) resource_settings.archive_mode = true;
  if (index >= 0) archive_settings(builtin, after_name, ops);
  if (!in_condition_tail) falls_through_ = !ends_the_flow(builtin);
}

// The engine's own reader reports a value it cannot take (a variable number out of
// range, a division by zero, an array bound) as it finds it; the checker knows the
// values only of operands written out in full, so it reports such errors there alone.
// Errors of form are reported wherever they are.
bool depends_on_run(int from, int to) {
  for (int p = from; p < to; ++p) {
    unsigned char b = bytes()[p];
    if (b == '%' || b == '$' || b == '?' || std::isalpha(b) || b == '_') return true;
  }
  return false;
}

bool is_form_error(const DryReading& r) {
  return r.title == sjis("構文エラー") || r.message == sjis("式が間違っています");
}

bool is_target_kind(char kind) { return kind && std::strchr("VvWwXRM", kind); }

const char* kind_wanted(char kind) {
  switch (kind) {
    case 'V':
    case 'v':
      return "a numeric variable";
    case 'W':
    case 'w':
      return "a string variable";
    case 'X':
    case 'M':
      return "a variable";
    case 'R':
      return "an array (?n[...])";
    case 'C':
    case 'H':
      return "a colour (#rrggbb)";
    case 'K':
    case 'O':
      return "a word";
    case 'D':
      return "a colour or a word";
    case 'J':
    case 'P':
      return "a label or a word";
    case 'N':
    case 'T':
      return "a number";
    case 'L':
      return "a label";
    default:
      return "a string";
  }
}

const char* kind_noun(char kind) {
  switch (kind) {
    case 'N':
    case 'T':
      return "number";
    case 'L':
    case 'J':
    case 'P':
      return "label";
    case 'C':
    case 'H':
      return "colour";
    case 'K':
    case 'O':
      return "word";
    case 'S':
    case 'B':
    case 'G':
    case 'I':
    case 'Y':
      return "string";
    default:
      return "variable";
  }
}

// The operand's first byte marks another kind than the one the command reads there.
bool marks_other_kind(char kind, unsigned char first) {
  if (kind == 'N' || kind == 'T')
    return first == '"' || first == '$' || first == '*' || first == '#';
  if (kind == 'S') return first == '*' || first == '%' || first == '#' || std::isdigit(first);
  return false;
}

void Walker::check_operands(const std::string& name, int index, int name_pos, int after_name,
                            const std::vector<Operand>& ops, int& end) {
  const char* form = operand_form(index);
  if (!form || form[0] == '!') return;
  script.ScriptPos = after_name;
  DryReading r = read_operands_dry(form);
  std::string operand = "operand " + std::to_string(r.operand) + " of '" + name + "'";
  int count = static_cast<int>(ops.size());
  switch (r.fault) {
    case DryReading::Fault::None:
      end = script.ScriptPos;
      return;
    case DryReading::Fault::TooFew:
    case DryReading::Fault::TooMany:
      if (r.in_group && r.group_size > 1) {
        findings_.error(name_pos, "the operands of '" + name + "' come in groups of " +
                                      std::to_string(r.group_size) + ", and " +
                                      std::to_string(count) + " is not a whole number of them");
      } else {
        int min, max;
        form_counts(form, min, max);
        std::string takes = describe_count(min, max);
        // Some operands decide how many follow them (a picture and its corners).
        if (r.fault == DryReading::Fault::TooFew && count >= min)
          takes = describe_count(r.operand, -1) + " here";
        if (r.fault == DryReading::Fault::TooMany && (max < 0 || count <= max))
          takes = describe_count(r.operand - 1, r.operand - 1) + " here";
        findings_.error(name_pos,
                        "'" + name + "' takes " + takes + ", not " + std::to_string(count));
      }
      return;
    case DryReading::Fault::WrongKind:
      findings_.error(r.operand_start, operand + " must be " + kind_wanted(r.kind));
      return;
    case DryReading::Fault::NotOne:
      findings_.error(r.position, operand + " is not one " + kind_noun(r.kind));
      return;
    case DryReading::Fault::Reader:
      break;
  }
  if (marks_other_kind(r.kind, bytes()[r.operand_start])) {
    findings_.error(r.operand_start, operand + " must be " + kind_wanted(r.kind));
    return;
  }
  int from = r.operand_start + (is_target_kind(r.kind) ? 1 : 0);
  if (!is_form_error(r) && depends_on_run(from, r.position)) return;
  findings_.error(r.position, to_utf8(r.message));
}

void Walker::check_resources(const std::string& name, const std::vector<Operand>& ops) {
  for (size_t i = 0; i < ops.size(); ++i) {
    const Operand& op = ops[i];
    if (bytes()[op.start] != '"' || !names_resource(name, static_cast<int>(i))) continue;
    std::string literal(script.ScriptImage, op.start + 1, std::max(0, op.end - op.start - 2));
    std::string file = resource_file_of(literal);
    if (file.empty() || resource_exists(file)) continue;
    std::string missing =
        "'" + to_utf8(file) + "' is neither in the game folder nor in its archives";
    if (names_picture(name) && missing_pictures_shown_)
      findings_.warning(op.start, missing + "; the game shows nothing in its place");
    else
      findings_.error(op.start, missing);
  }
}

bool folder_exists(const std::string& folder) {
  return folder.empty() || platform::resolve_path(folder).has_value();
}

// Where the archives are looked for and how they are read, set with the engine's own
// commands; a folder named that is not there gets a warning.
void Walker::archive_settings(const std::string& name, int after_name,
                              const std::vector<Operand>& ops) {
  bool define_only = name == "tavdir" || name == "tv2" || name == "tv3" || name == "arc" ||
                     name == "soundpressplgin";
  if (!(define_only && in_define_) && name != "addtavdir") return;
  script.ScriptPos = after_name;
  try {
    dispatch_command(name, 1);
  } catch (const CaughtScriptError&) {
    return;
  }
  std::string folder = name == "tavdir" ? resource_settings.ArchiveFolder
                       : name == "addtavdir"
                           ? without_trailing_backslash(resource_settings.ArchiveFolder2)
                           : "";
  if (!ops.empty() && bytes()[ops[0].start] == '"' && !folder_exists(folder))
    findings_.warning(ops[0].start,
                      "the archive folder '" + to_utf8(folder) + "' is not in the game folder");
}

// The define block's aliases and arrays are what the readers look up later: the
// checker makes them as the engine does, with the engine's own commands. Its picture
// modes decide whether a missing picture stops the game.
void Walker::define_names(const std::string& name, int after_name) {
  if (in_define_ && (name == "noloaderror" || name == "jpegmode")) missing_pictures_shown_ = true;
  if (!in_define_ || (name != "numalias" && name != "stralias" && name != "dim")) return;
  script.ScriptPos = after_name;
  try {
    dispatch_command(name, 1);
  } catch (const CaughtScriptError&) {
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
      if (b == '~') page_.flow_joins();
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
      page_.flow_joins();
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
      check_text_line(findings_, p, end, text_), page_.text_line(p, end);
    falls_through_ = true;
    p = end;
  }
}

void Walker::run() {
  collect_user_commands();
  page_.prescan(script.ScriptImage);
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
  connect_engine_layer();    // the engine's commands: the define block's names are made with them
  connect_resource_layer();  // and the archive settings
  resource_settings.archive_mode = false;
  Walker(findings).run();
  return resource_settings.archive_mode;
}

}  // namespace tavorin
