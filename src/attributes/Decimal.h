// The common case of integer attribute text, inline for the dispatch.
#ifndef LODRA_ATTRIBUTES_DECIMAL_H
#define LODRA_ATTRIBUTES_DECIMAL_H

namespace lodra {

// A text that begins with at most `Digits` digits (few enough that T cannot
// overflow) followed by anything but a digit: its value in `value`, as
// fromString<T> gives it. False for every other text, which takes the full
// scanner of fromString.
template <int Digits, class T>
inline bool plainDecimal(const char* text, T& value) {
  unsigned long long v = 0;
  for (int n = 0; n < Digits; ++n) {
    unsigned digit = static_cast<unsigned char>(text[n]) - unsigned('0');
    if (digit > 9) {
      if (n == 0) return false;
      value = static_cast<T>(v);
      return true;
    }
    v = v * 10 + digit;
  }
  if (static_cast<unsigned char>(text[Digits]) - unsigned('0') <= 9) return false;
  value = static_cast<T>(v);
  return true;
}

}  // namespace lodra

#endif
