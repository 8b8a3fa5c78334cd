// The script commands of the choices: select, selgosub, selnum, the custom choices of
// csel, and the choice colours and sounds.
#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "interaction/buttons.h"
#include "interaction/choices.h"
#include "interaction/interaction_commands.h"
#include "interaction/system_menu.h"
#include "interaction/wait_trace.h"
#include "platform/platform.h"
#include "text/lookback_hooks.h"
#include "text/text_out.h"
#include "text/text_window.h"

namespace tavorin {

using platform::sjis;

namespace {

// The operand lists of the choice commands may go on over line ends: after an operand,
// a comma that follows blanks and line ends means another one comes.
bool another_operand() {
  skip_blanks();
  // Remembered before line ends are skipped. When no comma follows, the position returns here, so
  // the line end that closes the command is still unread.
  int after_operand = script.ScriptPos;
  skip_blanks_and_newlines();
  if (script_byte() == ',') {
    ++script.ScriptPos;
    skip_blanks_and_newlines();
    return true;
  }
  script.ScriptPos = after_operand;
  return false;
}

void expect_another_operand() {
  if (!another_operand()) report_missing_comma();
}

// The two lists run in parallel: texts[k] belongs to labels[k], so both must grow together.
struct TextsAndLabels {
  std::vector<std::string> texts, labels;
};

// "text", *label pairs; with `drop_empty` a pair with an empty text is read and left out.
TextsAndLabels read_pairs(bool drop_empty) {
  TextsAndLabels out;
  do {
    std::string text = read_string_operand();
    expect_another_operand();
    std::string label = read_label_operand();
    // In a do-while, continue goes to the condition, so the comma after a dropped pair is still
    // read. Later pairs move up: of "A", "", "C" the last becomes number 1.
    if (drop_empty && text.empty()) continue;
    out.texts.push_back(std::move(text));
    out.labels.push_back(std::move(label));
  } while (another_operand());
  return out;
}

int traced_choice(const std::vector<std::string>& texts) {
  text_out_page_end();  // the text before a choice is a finished page
  {
    // The block destroys the event before the display starts waiting for the player.
    platform::TraceEvent event("wait");
    event.utf8("kind", "choice").strs("choices", texts);
  }
  int result = select_choice(texts, text_window.cur_col, text_window.cur_line);
  trace_wait_end("choice", result);
  return result;
}

// What the system menu may have done meanwhile; false when the choice is not acted on.
bool choice_stands() {
  if (interp.menu_reset_requested) {
    program_hooks.reset_run_state();
    return false;
  }
  // The flag is used up here, so it stops one choice and not the next one as well.
  if (menu_flags.abort_text) {
    menu_flags.abort_text = false;
    return false;
  }
  return true;
}

void page_done() {
  clear_text_page();
  lookback_commit_page();
}

void choose_label(bool call) {
  // The whole list is read before anything is shown, which leaves ScriptPos behind the last
  // operand; selgosub later pushes that position as its return point.
  TextsAndLabels pairs = read_pairs(true);
  choices.ChoiceTexts = pairs.texts;
  choices.ChoiceLabels = pairs.labels;
  int k = traced_choice(choices.ChoiceTexts);
  // While an rgosub is pending, choice_stands() is not called, so the menu's flags stay set and
  // the page stays as it is.
  if (calls.rgosub_pending || !choice_stands()) return;
  // Catches the display's -1, and also the 0 it returns on a reset when the list is empty.
  if (k < 0 || k >= static_cast<int>(choices.ChoiceLabels.size())) return;
  page_done();
  if (call) push_return(script.ScriptPos, sjis("gosub文のせいでスタックが溢れました。").c_str());
  jump_to_label(choices.ChoiceLabels[k]);
}

void cmd_select() { choose_label(false); }
void cmd_selgosub() { choose_label(true); }

void cmd_selnum() {
  int v = read_num_var_target(sjis("selnumの第一引数は数値変数です。").c_str());
  std::vector<std::string> texts;
  while (another_operand()) {
    std::string text = read_string_operand();
    // Empty texts are left out, so the stored number counts only the choices shown.
    if (!text.empty()) texts.push_back(std::move(text));
  }
  choices.ChoiceTexts = texts;
  // Labels of an earlier select must not stay beside these texts.
  choices.ChoiceLabels.clear();
  int k = traced_choice(choices.ChoiceTexts);
  if (calls.rgosub_pending) return;
  // Here the page is finished even when the choice then does not stand; in that case the variable
  // keeps its old value.
  page_done();
  if (!choice_stands()) return;
  num_var(v) = k;
}

void cmd_csel() {
  text_out_page_end();
  // Empty texts are kept, so a choice's number equals its place in the script's list.
  TextsAndLabels pairs = read_pairs(false);
  // The count has to be taken before the next line moves the texts away.
  choices.custom_choice_count = static_cast<int>(pairs.texts.size());
  choices.CustomChoiceTexts = std::move(pairs.texts);
  choices.custom_choice_labels = std::move(pairs.labels);
  interp.saveon = false;
  scene.WindowInScene = true;
  compose_scene(nullptr);
  run_effect(1, 0, std::string(), nullptr);
  // The script goes on at its customsel label. The lists stored above outlast this command, and
  // getcselnum, getcselstr, cselbtn and cselgoto work from them there.
  jump_to_label("customsel");
}

bool is_custom_choice(int n) { return n >= 0 && n < choices.custom_choice_count; }

void cmd_cselgoto() {
  int n = read_int_expr();
  // A wrong number is an error only here, as there is no label to jump to; getcselstr gives an
  // empty string and cselbtn adds no button.
  if (!is_custom_choice(n))
    report_error(sjis("エラー"),
                 format_message(sjis("cselgotoの選択肢%dはありません。").c_str(), n));
  page_done();
  jump_to_label(choices.custom_choice_labels[n]);
}

void cmd_getcselnum() {
  int v = read_num_var_target(sjis("getcselnumの第一引数は数字変数です。").c_str());
  num_var(v) = choices.custom_choice_count;
  apply_int_limits();
}

void cmd_getcselstr() {
  int v = read_str_var_target(sjis("getcselstrの第一引数は文字変数です。").c_str());
  expect_comma();
  int n = read_int_expr();
  store_str_var(v, is_custom_choice(n) ? choices.CustomChoiceTexts[n] : std::string());
}

// A text button over csel text n; its size follows the text's bytes and the direction.
void cmd_cselbtn() {
  int n = read_int_expr();
  expect_comma();
  int value = read_int_expr();
  expect_comma();
  int x = read_int_expr();
  expect_comma();
  int y = read_int_expr();
  // Checked only after all four operands are read, so that the script position is past the command
  // even when no button is added.
  if (!is_custom_choice(n)) return;
  const TextWindow& w = text_window;
  const int bytes = static_cast<int>(choices.CustomChoiceTexts[n].size());
  ButtonEntry e;
  e.kind = ButtonKind::Text;
  e.target = n;
  e.value = value;
  e.x = x;
  e.y = y;
  // Two bytes take one pitch: 6 bytes at a pitch of 24 are 72 pixels wide, so from x = 100 the
  // button ends at x2 = 171. An empty text gives x2 = x - 1, which no pointer position can hit.
  e.w = w.vertical ? w.pitch_x : bytes * w.pitch_x / 2;
  e.h = w.vertical ? bytes * w.pitch_y / 2 : w.pitch_y;
  e.x2 = e.x + e.w - 1;
  e.y2 = e.y + e.h - 1;
  append_button(e);
}

int read_hash_colour() {
  skip_blanks();
  if (script_byte() != '#')
    report_error(sjis("エラー"), sjis("selectcolorのパラメータが違います。"));
  int colour = read_color(script.ScriptImage.c_str() + script.ScriptPos + 1);
  // Steps over the '#' and the six characters after it, whatever they are.
  script.ScriptPos += 7;
  return colour;
}

void cmd_selectcolor() {
  // The first colour is for the highlighted choice, the second for the others.
  choices.choice_color_on = read_hash_colour();
  expect_comma();
  choices.choice_color_off = read_hash_colour();
}

void cmd_selectvoice() {
  // In order: the sound as the choices appear, as the highlight moves onto one, and as one is
  // clicked. An empty string plays nothing.
  choices.choice_voice_open = read_string_operand();
  expect_comma();
  choices.choice_voice_over = read_string_operand();
  expect_comma();
  choices.choice_voice_click = read_string_operand();
}

}  // namespace

void register_choice_commands() {
  register_commands({
      {"select", cmd_select},
      {"selgosub", cmd_selgosub},
      {"selnum", cmd_selnum},
      {"csel", cmd_csel},
      {"cselgoto", cmd_cselgoto},
      {"getcselnum", cmd_getcselnum},
      {"getcselstr", cmd_getcselstr},
      {"cselbtn", cmd_cselbtn},
      {"selectcolor", cmd_selectcolor},
      {"selectvoice", cmd_selectvoice},
  });
}

}  // namespace tavorin
