// Integer expressions: tokens read from the script, put in postfix order, evaluated.
#include <vector>

#include "engine/errors.h"
#include "engine/expression_nesting.h"
#include "engine/int_arithmetic.h"
#include "engine/readers.h"
#include "engine/script_cursor.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

// Computes an integer expression from the text at ScriptPos and stops at the first byte that
// cannot continue it. A lone term is returned at once; anything longer goes token by token into
// PostfixBuilder, whose finished list evaluate runs on a value stack. Errors surface in stages: a
// misplaced binary operator while reading, an uneven parenthesis count after it, and the remaining
// malformed orders when the list is finished or evaluated.
ExpressionNestingState expression_nesting;

ExpressionNesting::ExpressionNesting() {
  // Tested before the increment, so a refused level is not counted and at most
  // kMaxExpressionNesting levels are open at once.
  if (expression_nesting.depth >= kMaxExpressionNesting)
    report_error(sjis("構文エラー"), sjis("式の入れ子が深すぎます。"));
  ++expression_nesting.depth;
}

namespace {

enum class Token { Value, Add, Subtract, Multiply, Divide, Remainder, Negate, Open, Close };

struct Item {
  Token kind;
  int value;
};

[[noreturn]] void report_malformed() { report_error(sjis("エラー"), sjis("式が間違っています")); }

int precedence(Token t) {
  switch (t) {
    case Token::Negate:
      return 3;
    case Token::Multiply:
    case Token::Divide:
    case Token::Remainder:
      return 2;
    case Token::Add:
    case Token::Subtract:
      return 1;
    default:
      return 0;
  }
}

bool is_blank_or_newline(unsigned char b) { return b == ' ' || b == '\t' || b == '\n'; }

// `mod` in any case, and only with a blank or newline after it.
bool at_mod_operator(const ScriptCursor& c) {
  // Setting bit 0x20 folds the letters' case. The byte after them keeps a word such as `model`
  // from being taken for the operator.
  return (c.at(0) | 0x20) == 'm' && (c.at(1) | 0x20) == 'o' && (c.at(2) | 0x20) == 'd' &&
         is_blank_or_newline(c.at(3));
}

bool at_operator_or_group(const ScriptCursor& c) {
  switch (c.at()) {
    case '(':
    case ')':
    case '*':
    case '/':
    case '+':
    case '-':
      return true;
    case 'm':
    case 'M':
      return at_mod_operator(c);
    default:
      return false;
  }
}

// Shunting-yard: the reader hands tokens in script order, postfix comes out.
class PostfixBuilder {
 public:
  void value(int v) { postfix_.push_back({Token::Value, v}); }
  // Nothing is popped, because the operand is yet to come: in 5*-2 the Negate lands above the
  // Multiply and leaves first, giving 5 2 Negate Multiply.
  void prefix(Token t) { operators_.push_back(t); }
  void open() { operators_.push_back(Token::Open); }
  void binary(Token t) {
    // Popping on equal precedence makes operators group from the left: 8-3-2 becomes 8 3 - 2 -,
    // which is 3. An Open stops the loop, so operators outside a group wait until it closes.
    while (!operators_.empty() && operators_.back() != Token::Open &&
           precedence(operators_.back()) >= precedence(t))
      pop_operator();
    operators_.push_back(t);
  }
  void close() {
    while (!operators_.empty() && operators_.back() != Token::Open) pop_operator();
    if (operators_.empty()) {
      unmatched_close_ = true;  // reported after the reader's own checks, as the evaluator would
      return;
    }
    operators_.pop_back();
  }
  const std::vector<Item>& finish() {
    if (unmatched_close_) report_malformed();
    while (!operators_.empty()) {
      if (operators_.back() == Token::Open) report_malformed();
      pop_operator();
    }
    return postfix_;
  }

 private:
  void pop_operator() {
    postfix_.push_back({operators_.back(), 0});
    operators_.pop_back();
  }
  std::vector<Token> operators_;
  std::vector<Item> postfix_;
  bool unmatched_close_ = false;
};

int apply_binary(Token t, int a, int b) {
  switch (t) {
    case Token::Add:
      return wrapping_add(a, b);
    case Token::Subtract:
      return wrapping_sub(a, b);
    case Token::Multiply:
      return wrapping_mul(a, b);
    case Token::Divide:
      return checked_div(a, b);
    default:
      return checked_mod(a, b);
  }
}

// Catches what the reader lets through, as parentheses do not change whether it expects an
// operand: (1+)2 arrives as 1 + 2, and the Add finds only one value.
int evaluate(const std::vector<Item>& postfix) {
  std::vector<int> stack;
  for (const Item& item : postfix) {
    if (item.kind == Token::Value) {
      stack.push_back(item.value);
    } else if (item.kind == Token::Negate) {
      if (stack.empty()) report_malformed();
      stack.back() = wrapping_neg(stack.back());
    } else {
      if (stack.size() < 2) report_malformed();
      // The right operand was pushed last, so it comes off first; the result then overwrites the
      // left one.
      int right = stack.back();
      stack.pop_back();
      stack.back() = apply_binary(item.kind, stack.back(), right);
    }
  }
  if (stack.size() != 1) report_malformed();
  return stack.back();
}

Token binary_token(unsigned char b) {
  switch (b) {
    case '*':
      return Token::Multiply;
    case '/':
      return Token::Divide;
    case '+':
      return Token::Add;
    default:
      return Token::Subtract;
  }
}

// Reads tokens until a byte that cannot continue the expression where an operator is
// expected; `first` is the value of a leading term already read.
int read_general_expression(bool have_first, int first) {
  ExpressionNesting nesting;
  PostfixBuilder builder;
  // Tells negation from subtraction, and a byte that starts a term from one that ends the
  // expression.
  bool expect_operand = true;
  int depth = 0;
  if (have_first) {
    builder.value(first);
    expect_operand = false;
  }
  for (;;) {
    skip_blanks();
    unsigned char b = script_byte();
    if (b == '(' || b == ')') {
      ++script.ScriptPos;
      depth += b == '(' ? 1 : -1;
      b == '(' ? builder.open() : builder.close();
    } else if (b == '*' || b == '/' || b == '+' || (b == '-' && !expect_operand)) {
      if (expect_operand) report_malformed();
      ++script.ScriptPos;
      builder.binary(binary_token(b));
      expect_operand = true;
    } else if (b == '-') {
      ++script.ScriptPos;
      builder.prefix(Token::Negate);
    } else if (at_mod_operator(ScriptCursor())) {
      if (expect_operand) report_malformed();
      // Steps over the three letters and the blank or newline that at_mod_operator matched, so the
      // right operand may stand on the next line.
      script.ScriptPos += 4;
      builder.binary(Token::Remainder);
      expect_operand = true;
    } else if (expect_operand) {
      builder.value(read_int_term());
      expect_operand = false;
    } else {
      break;
    }
  }
  // Comes before finish so that (1+2 gets the message about parentheses. The count alone passes
  // )1( as even; finish rejects that one.
  if (depth != 0) report_error(sjis("エラー"), sjis("式のカッコの対応が間違っています"));
  return evaluate(builder.finish());
}

}  // namespace

int read_int_expr_general() {
  ScriptCursor c;
  c.skip_blanks();
  c.commit();
  if (at_operator_or_group(c)) return read_general_expression(false, 0);
  // A lone term is by far the most common expression; it needs no token lists. (A term
  // leaves ScriptPos after its blanks.)
  int first = read_int_term();
  // The term is already consumed, so its value is handed on rather than read again.
  if (!at_operator_or_group(ScriptCursor())) return first;
  return read_general_expression(true, first);
}

}  // namespace tavorin
