// The dialogs scripts open: message boxes, the text and number input dialog and the
// edit field placed in the game window.
#include <algorithm>
#include <optional>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "platform/platform.h"

namespace tavorin {

using platform::own_text;
using platform::sjis;

namespace {

constexpr int kInputBytes = 255;  // the result buffer holds 256 bytes with its end
constexpr int kNumeric = -1;      // the maximum length that selects the number dialog

// Timer 1, which polls the players, is stopped while the box is open and set again to 10 ms
// whatever the answer.
platform::BoxAnswer box(const std::string& message, const std::string& title,
                        platform::BoxButtons buttons) {
  platform::kill_timer(1);
  platform::BoxAnswer answer = platform::message_box(title, message, buttons);
  platform::set_timer(1, 10);
  return answer;
}

void cmd_mesbox() {
  std::string message = read_string_operand();
  expect_comma();
  std::string title = read_string_operand();
  box(message, title, platform::BoxButtons::Ok);
}

// The variable's number is read first, because the operands must be consumed in script order, but
// the variable is written only after the box closes. The answer `yes` stores 1 and any other
// answer stores 0.
void answer_box(const char* message_if_missing, platform::BoxButtons buttons,
                platform::BoxAnswer yes) {
  int n = read_num_var_target(message_if_missing);
  expect_comma();
  std::string message = read_string_operand();
  expect_comma();
  std::string title = read_string_operand();
  num_var(n) = box(message, title, buttons) == yes ? 1 : 0;
}

void cmd_yesnobox() {
  answer_box("yesnoboxの引数は数字変数です。", platform::BoxButtons::YesNo,
             platform::BoxAnswer::Yes);
}
void cmd_okcancelbox() {
  answer_box("okcancelboxの引数は数字変数です。", platform::BoxButtons::OkCancel,
             platform::BoxAnswer::Ok);
}

// The lead bytes of two-byte Shift-JIS characters. The gap from 0xA0 to 0xDF holds the half-width
// katakana, which are single bytes and so do not count as full width.
bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Steps two bytes at a time and looks at the first of each pair, since a second byte may have the
// value of an ASCII character. An empty text passes; refusal has turned it down before this check.
bool all_full_width(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += 2)
    if (!is_lead_byte(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

struct InputRequest {
  std::string prompt, default_text;
  // Counted in bytes, so 10 allows five full-width characters; kNumeric asks for a number instead.
  int max_length = 0;
  bool full_width = false;
  std::optional<platform::InputDialogSize> size;  // when the script gives the four sizes
};

// What is wrong with the answer, or nullptr when it is taken.
const char* refusal(const InputRequest& r, const std::string& text) {
  // A number may have a minus sign in first place only: "-12" is taken and "1-2" is refused.
  // Neither the length nor the full-width rule applies to it.
  if (r.max_length == kNumeric) {
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-'))
        return platform::translatable("数値を入力してください。");
    return nullptr;
  }
  if (text.empty()) return platform::translatable("文字列を入力してください。");
  if (static_cast<int>(text.size()) > r.max_length)
    return platform::translatable("文字列が長すぎます。");
  if (r.full_width && !all_full_width(text))
    return platform::translatable("全て全角文字で入力してください。");
  return nullptr;
}

// The dialog stays until an answer is taken; Cancel gives the default text, and is
// ignored when there is none. A headless run whose answers have run out gets the same
// refused text back each time: the default is then taken, so that the run can end.
std::string run_input_dialog(const InputRequest& r) {
  const bool numeric = r.max_length == kNumeric;
  const std::string caption =
      own_text(numeric ? platform::translatable("数値入力") : platform::translatable("文字列入力"));
  // The answer refused in the previous round, with a cancel kept as an empty text. It is consulted
  // only in headless runs, to notice that the same answer has come back.
  std::optional<std::string> last_refused;
  for (;;) {
    auto answer = platform::input_text_dialog(caption, r.prompt, r.default_text, kInputBytes,
                                              r.size.value_or(platform::InputDialogSize{}));
    if (!answer) {
      if (!r.default_text.empty()) return r.default_text;
      // The first cancel without a default is only recorded; a second one in a headless run ends
      // the loop with an empty text. On the desktop the dialog simply opens again.
      if (platform::is_headless() && last_refused && last_refused->empty()) return std::string();
      last_refused = std::string();
      continue;
    }
    const char* wrong = refusal(r, *answer);
    if (!wrong) return *answer;
    // The default is returned without passing through refusal, so it may break the very rule the
    // answer failed.
    if (platform::is_headless() && last_refused == *answer) return r.default_text;
    last_refused = *answer;
    platform::message_box(caption, own_text(wrong), platform::BoxButtons::Ok,
                          platform::BoxIcon::Error);
  }
}

std::string input_dialog(const InputRequest& r) {
  std::string answer = run_input_dialog(r);
  platform::TraceEvent event("input");
  event.str("prompt", r.prompt).str("answer", answer);
  if (r.size)
    event.num("dialog_width", r.size->dialog_width)
        .num("dialog_height", r.size->dialog_height)
        .num("field_width", r.size->field_width)
        .num("field_height", r.size->field_height);
  return answer;
}

// The four sizes of the dialog in points, when a comma follows: the dialog's width and
// height, then its field's.
std::optional<platform::InputDialogSize> read_optional_sizes() {
  // The comma is only looked at here, because the loop below consumes one before each size. Once
  // it is there, all four sizes must follow.
  skip_blanks();
  if (script_byte() != ',') return std::nullopt;
  int sizes[4];
  for (int& size : sizes) {
    expect_comma();
    size = read_int_expr();
  }
  return platform::InputDialogSize{sizes[0], sizes[1], sizes[2], sizes[3]};
}

// This form has no default text, so Cancel brings the dialog back until an answer is taken.
void cmd_inputstr() {
  int n = read_str_var_target("inputstrの第一引数は文字変数です。");
  InputRequest r;
  expect_comma();
  r.prompt = read_string_operand();
  expect_comma();
  r.max_length = read_int_expr();
  expect_comma();
  r.full_width = read_int_expr() != 0;
  r.size = read_optional_sizes();
  store_str_var(n, input_dialog(r));
}

// Differs from inputstr by the default text, read between the prompt and the length; it fills the
// field at first and is the result of Cancel.
void cmd_input() {
  int n = read_str_var_target("inputの第一引数は文字変数です。");
  InputRequest r;
  expect_comma();
  r.prompt = read_string_operand();
  expect_comma();
  r.default_text = read_string_operand();
  expect_comma();
  r.max_length = read_int_expr();
  expect_comma();
  r.full_width = read_int_expr() != 0;
  r.size = read_optional_sizes();
  store_str_var(n, input_dialog(r));
}

void cmd_inputnum() {
  int n = read_num_var_target("inputnumの第一引数は数字変数です。");
  InputRequest r;
  expect_comma();
  r.prompt = read_string_operand();
  // Selects the number caption and the digit check. The default stays empty, so Cancel does not
  // end this dialog on the desktop either.
  r.max_length = kNumeric;
  r.size = read_optional_sizes();
  num_var(n) = decimal_text_value(input_dialog(r));
}

// Stricter than all_full_width: the second byte of the last character must be there too. An empty
// text passes, so a text field may be left empty even when full width is asked for.
bool double_byte_only(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    if (!is_lead_byte(static_cast<unsigned char>(text[i])) || i + 1 >= text.size()) return false;
    i += 2;
  }
  return true;
}

void cmd_textfield() {
  skip_blanks();
  if (script_byte() != '$')
    report_error(platform::sjis("エラー"),
                 platform::sjis("textfield命令の第一引数は文字列変数です"));
  int n = read_str_var_target("");
  int v[7];
  for (int& value : v) {
    expect_comma();
    value = read_int_expr();
  }
  const bool full_width = v[6] != 0;
  // The script gives the last column and row inside the field, while Rect excludes its right and
  // bottom: 10, 20, 109, 39 becomes a field 100 wide and 20 high.
  platform::Rect area{v[0], v[1], v[2] + 1, v[3] + 1};
  platform::open_text_field(area, v[4], v[5], str_var(n));
  platform::focus_text_field();
  // Stays 0 unless Tab is pressed, which lets the script tell Tab from the other ways of
  // finishing.
  input.return_value = 0;
  // left_click serves as the signal to finish, for keys as well as clicks. It is cleared here so
  // that an earlier click does not close the field at once.
  input.left_click = false;
  platform::player_wait_begins(platform::PlayerWait::Plain);
  // The destructor ends the player wait on each way out of the loop, so a new return needs no call
  // of its own.
  struct WaitEnds {
    ~WaitEnds() { platform::player_wait_ends(); }
  } wait_ends;
  for (;;) {
    platform::Message m;
    const platform::Message* handled = pump_and_keep_message(m);
    // When the window goes away the field is closed and the string variable keeps its old value.
    if (handled && m.id == platform::WM_DESTROY) {
      platform::close_text_field();
      return;
    }
    if (handled && m.id == platform::WM_KEYDOWN && m.control == 1) {
      if (m.wparam == platform::VK_TAB) {
        input.return_value = 1;
        input.left_click = true;
      } else if (m.wparam == platform::VK_RETURN) {
        input.left_click = true;
      } else if (m.wparam == platform::VK_ESCAPE) {
        // Escape empties a field that has text and goes on waiting; on an empty field it finishes,
        // storing an empty text.
        if (platform::text_field_text().empty())
          input.left_click = true;
        else
          platform::set_text_field_text(std::string());
      }
    }
    if (!platform::window_exists()) {
      platform::close_text_field();
      return;
    }
    if (!input.left_click) continue;
    input.left_click = false;
    std::string text = platform::text_field_text();
    if (full_width && !double_byte_only(text)) {
      platform::message_box(own_text("文字列入力"), own_text("全て全角文字で入力してください。"),
                            platform::BoxButtons::Ok);
      // After a refusal the field stays open with its text and gets the focus back from the box.
      // The signal was cleared above, so the loop waits for a new one.
      platform::focus_text_field();
      continue;
    }
    store_str_var(n, text);
    platform::close_text_field();
    platform::TraceEvent("input").utf8("kind", "textfield").str("answer", text);
    return;
  }
}

}  // namespace

void register_dialog_commands() {
  register_commands({
      {"mesbox", cmd_mesbox},
      {"yesnobox", cmd_yesnobox},
      {"okcancelbox", cmd_okcancelbox},
      {"inputstr", cmd_inputstr},
      {"input", cmd_input},
      {"inputnum", cmd_inputnum},
      {"textfield", cmd_textfield},
  });
}

}  // namespace tavorin
