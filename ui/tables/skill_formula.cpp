// The formula language of the skill table: sums and products of numbers,
// names and min/max/floor calls, read by recursive descent. Nothing in it
// fails: what cannot be read counts 0 and ends the reading there.
#include <cmath>
#include <string_view>
#include <vector>

#include "ui/kit/c_numbers.h"
#include "ui/tables/skill_book.h"

namespace r6m {

namespace {

// Brackets and unary minus nest this deep at most; a deeper element reads
// as nothing, so a long run of either cannot exhaust the stack.
constexpr int kMaxDepth = 256;

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Parser {
 public:
  Parser(const std::string& text, float level, const std::map<std::string, float>* vars)
      : text_(text), level_(level), vars_(vars) {}

  float Sum() {
    float value = Product();
    while (true) {
      const char c = Peek();
      if (c != '+' && c != '-') return value;
      ++at_;
      const float right = Product();
      value = c == '+' ? value + right : value - right;
    }
  }

 private:
  // The next character after blanks; NUL at the end.
  char Peek() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  float Product() {
    float value = Primary();
    while (true) {
      const char c = Peek();
      if (c != '*' && c != '/') return value;
      ++at_;
      const float right = Primary();
      if (c == '*') {
        value *= right;
      } else {
        value = right == 0 ? 0 : value / right;
      }
    }
  }

  float Primary() {
    const char c = Peek();
    if (depth_ >= kMaxDepth) return 0;
    ++depth_;
    float value = 0;
    if (c == '(') {
      ++at_;
      value = Sum();
      if (Peek() == ')') ++at_;
    } else if (c == '-') {
      ++at_;
      value = -Primary();
    } else if ((c >= '0' && c <= '9') || c == '.') {
      double number = 0;
      at_ += ReadCDouble(text_.c_str() + at_, number);
      value = float(number);
    } else {
      value = Name();
    }
    --depth_;
    return value;
  }

  float Name() {
    const size_t start = at_;
    while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
    const std::string_view name(text_.data() + start, at_ - start);
    if (Peek() == '(') {
      ++at_;
      std::vector<float> args{Sum()};
      while (Peek() == ',') {
        ++at_;
        args.push_back(Sum());
      }
      if (Peek() == ')') ++at_;
      float value = args[0];
      if (name == "min") {
        for (float a : args) value = a < value ? a : value;
      } else if (name == "max") {
        for (float a : args) value = a > value ? a : value;
      } else if (name == "floor") {
        value = std::floor(value);
      }
      return value;
    }
    if (name == "k" || name == "SkillPoint") return level_;
    if (!vars_) return 0;
    auto it = vars_->find(std::string(name));
    return it == vars_->end() ? 0 : it->second;
  }

  const std::string& text_;
  size_t at_ = 0;
  float level_;
  const std::map<std::string, float>* vars_;
  int depth_ = 0;
};

}  // namespace

float SkillBook::Evaluate(const std::string& formula, float level) {
  return Parser(formula, level, nullptr).Sum();
}

float SkillBook::Evaluate(const std::string& formula, float level,
                          const std::map<std::string, float>& vars) {
  return Parser(formula, level, &vars).Sum();
}

}  // namespace r6m
