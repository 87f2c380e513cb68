/*
 * Parses on a local index and sets `pos` and `value` only on success, so repeated calls can walk
 * along a row of numbers.
 */
#include "app/files/number_text.h"

namespace r6app {

bool ReadInt32(const std::string& text, size_t& pos, int32_t& value) {
  size_t i = pos;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  int64_t number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Growth stops once past INT32_MAX, at 21474836479 at most, so int64_t cannot overflow;
    // further digits are still consumed.
    if (number <= INT32_MAX) number = number * 10 + (text[i] - '0');
  }
  if (negative) number = -number;
  value = static_cast<int32_t>(number < INT32_MIN ? INT32_MIN : number > INT32_MAX ? INT32_MAX : number);
  pos = i;
  return true;
}

}  // namespace r6app
