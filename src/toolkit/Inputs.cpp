#include "toolkit/Inputs.h"

#include <cctype>
#include <cstring>
#include <string>

namespace lodra::toolkit {

bool stepNumber(Fl_Input_* input, int direction) {
  std::string text = input->value() ? input->value() : "";
  int cursor = input->position();
  // Only [sign]digits[.digits] is stepped; anything else starts again at 0.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  size_t intStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    ++i;
  size_t intEnd = i, fracEnd = i;
  if (i < text.size() && text[i] == '.') {
    fracEnd = ++i;
    while (fracEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[fracEnd])))
      ++fracEnd;
  }
  std::string intPart = text.substr(intStart, intEnd - intStart);
  std::string fracPart = fracEnd > intEnd ? text.substr(intEnd + 1, fracEnd - intEnd - 1) : "";
  if (fracEnd != text.size() || (intPart.empty() && fracPart.empty())) {
    text = "0";
    negative = false;
    intPart = "0";
    fracPart.clear();
    intStart = 0;
    intEnd = fracEnd = 1;
    cursor = 1;
  }
  if (intPart.size() + fracPart.size() > 17) return false;  // beyond exact integers

  // The place value of the digit stepped: left of the cursor when that is a
  // digit, else the last digit of the integer part.
  int place = 0;  // 10^place of the units, counted in fraction digits too
  const int scale = static_cast<int>(fracPart.size());
  int at = cursor - 1;
  if (at >= static_cast<int>(intStart) && at < static_cast<int>(intEnd))
    place = static_cast<int>(intEnd) - 1 - at + scale;
  else if (at > static_cast<int>(intEnd) && at < static_cast<int>(text.size()))
    place = scale - (at - static_cast<int>(intEnd));
  else
    place = scale;

  long long n = 0;
  for (char c : intPart + fracPart)
    n = n * 10 + (c - '0');
  if (negative) n = -n;
  long long unit = 1;
  for (int k = 0; k < place; ++k)
    unit *= 10;
  n += direction * unit;

  std::string digits = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(digits.size()) <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  std::string result = n < 0 ? "-" : "";
  result += digits.substr(0, digits.size() - scale);
  if (fracEnd > intEnd) result += "." + digits.substr(digits.size() - scale);
  int fromEnd = static_cast<int>(text.size()) - cursor;
  input->value(result.c_str());
  int pos = static_cast<int>(result.size()) - fromEnd;
  if (pos < 0) pos = 0;
  input->position(pos);
  return true;
}

}  // namespace lodra::toolkit
