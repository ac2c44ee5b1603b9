// Attribute text conversion. A hand-written scanner with exactly the syntax of
// a classic-locale stream extraction, but without building a stream for each
// attribute of each element, and with the range rules applied strictly: the
// standard extraction stores a limit for a value out of range and lets a
// minus sign wrap an unsigned value, both of which count as "does not convert"
// here.
#include <lodra/Attributes.h>

#include "attributes/Decimal.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace lodra {

namespace {

inline bool isSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

inline const char* skipSpace(const char* p) {
  while (isSpace(*p))
    ++p;
  return p;
}

// A decimal integer: optional sign, then digits up to the first non-digit.
// False when there is no digit, a minus where `allowMinus` is false, or a
// magnitude above `positiveLimit` (above `positiveLimit + 1` when negative).
bool readInteger(const char* p, bool allowMinus, unsigned long long positiveLimit,
                 long long& value) {
  p = skipSpace(p);
  bool negative = false;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    if (!allowMinus) return false;
    negative = true;
    ++p;
  }
  if (!isDigit(*p)) return false;
  const unsigned long long limit = negative ? positiveLimit + 1 : positiveLimit;
  // Eighteen digits stay below 10^18 and cannot overflow; only a longer run
  // of digits (leading zeros, or a value out of range anyway) is checked
  // digit by digit.
  unsigned long long magnitude = 0;
  for (int n = 0; n < 18 && isDigit(*p); ++n, ++p)
    magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  for (; isDigit(*p); ++p) {
    unsigned digit = static_cast<unsigned>(*p - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (magnitude > limit) return false;
  // limit + 1 fits: positiveLimit is at most LLONG_MAX here.
  value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  return true;
}

template <class T>
T signedValue(const char* text) {
  long long value;
  if (!readInteger(text, true, static_cast<unsigned long long>(std::numeric_limits<T>::max()),
                   value))
    return 0;
  return static_cast<T>(value);
}

}  // namespace

template <>
int fromString<int>(const char* text) {
  int value;
  if (plainDecimal<9>(text, value)) return value;
  return signedValue<int>(text);
}

template <>
long fromString<long>(const char* text) {
  long value;
  if (plainDecimal<std::numeric_limits<long>::digits10>(text, value)) return value;
  return signedValue<long>(text);
}

template <>
short fromString<short>(const char* text) {
  short value;
  if (plainDecimal<4>(text, value)) return value;
  return signedValue<short>(text);
}

template <>
unsigned int fromString<unsigned int>(const char* text) {
  unsigned plain;
  if (plainDecimal<9>(text, plain)) return plain;
  long long value;
  if (!readInteger(text, false, UINT_MAX, value)) return 0;
  return static_cast<unsigned int>(value);
}

template <>
bool fromString<bool>(const char* text) {
  // Read as a long: 0 and 1 are the only values that convert.
  if ((text[0] == '0' || text[0] == '1') && static_cast<unsigned char>(text[1]) - unsigned('0') > 9)
    return text[0] == '1';
  return signedValue<long>(text) == 1;
}

template <>
float fromString<float>(const char* text) {
  const char* p = skipSpace(text);
  const char* start = p;
  if (*p == '+')
    start = ++p;
  else if (*p == '-')
    ++p;
  bool digits = false;
  while (isDigit(*p))
    ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (isDigit(*p))
      ++p, digits = true;
  }
  if (!digits) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (isDigit(*q)) {
      while (isDigit(*q))
        ++q;
      p = q;
    }
  }
  // from_chars takes no leading '+', reads only decimal here (the span holds
  // nothing else) and ignores the locale.
  double value = 0;
  auto result = std::from_chars(start, p, value, std::chars_format::general);
  if (result.ec != std::errc() || std::fabs(value) > FLT_MAX) return 0;
  return static_cast<float>(value);
}

}  // namespace lodra
