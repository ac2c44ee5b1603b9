// Attribute text conversion. A hand-written scanner with exactly the syntax of
// a classic-locale stream extraction, but without building a stream for each
// attribute of each element, and with the range rules applied strictly: the
// standard extraction stores a limit for a value out of range and lets a
// minus sign wrap an unsigned value, both of which count as "does not convert"
// here.
#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>

#include "attributes/Decimal.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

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
// Null when there is no digit, a minus where `allowMinus` is false, or a
// magnitude above `positiveLimit` (above `positiveLimit + 1` when negative);
// else where reading stopped.
const char* readInteger(const char* p, bool allowMinus, unsigned long long positiveLimit,
                        long long& value) {
  p = skipSpace(p);
  bool negative = false;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    if (!allowMinus) return nullptr;
    negative = true;
    ++p;
  }
  if (!isDigit(*p)) return nullptr;
  const unsigned long long limit = negative ? positiveLimit + 1 : positiveLimit;
  // Eighteen digits stay below 10^18 and cannot overflow; only a longer run
  // of digits (leading zeros, or a value out of range anyway) is checked
  // digit by digit.
  unsigned long long magnitude = 0;
  for (int n = 0; n < 18 && isDigit(*p); ++n, ++p)
    magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  for (; isDigit(*p); ++p) {
    unsigned digit = static_cast<unsigned>(*p - '0');
    if (magnitude > (limit - digit) / 10) return nullptr;
    magnitude = magnitude * 10 + digit;
  }
  if (magnitude > limit) return nullptr;
  // limit + 1 fits: positiveLimit is at most LLONG_MAX here.
  value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  return p;
}

template <class T>
const char* readSigned(const char* text, T& out) {
  long long value;
  const char* end = readInteger(
      text, true, static_cast<unsigned long long>(std::numeric_limits<T>::max()), value);
  out = end ? static_cast<T>(value) : 0;
  return end;
}

const char* readUnsigned(const char* text, unsigned int& out) {
  long long value;
  const char* end = readInteger(text, false, UINT_MAX, value);
  out = end ? static_cast<unsigned int>(value) : 0;
  return end;
}

// Read as a long: 0 and 1 are the only values that convert.
const char* readBool(const char* text, bool& out) {
  long value;
  const char* end = readSigned(text, value);
  out = end && value == 1;
  return end && (value == 0 || value == 1) ? end : nullptr;
}

const char* readFloat(const char* text, float& out) {
  out = 0;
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
  if (!digits) return nullptr;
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
  if (result.ec != std::errc() || std::fabs(value) > FLT_MAX) return nullptr;
  out = static_cast<float>(value);
  return p;
}

// What reading stopped at says about the text: all of it read (white space
// after the value is no text), part of it, or none.
ValueCheck outcome(const char* text, const char* end) {
  if (!end) return {ValueCheck::Fails, 0};
  const char* rest = skipSpace(end);
  if (*rest) return {ValueCheck::PartlyRead, static_cast<std::size_t>(end - text)};
  return {ValueCheck::Converts, static_cast<std::size_t>(end - text)};
}

}  // namespace

// A few plain digits, the common case, are read without the full scanner.
template <>
int fromString<int>(const char* text) {
  int v;
  if (plainDecimal<9>(text, v)) return v;
  readSigned(text, v);
  return v;
}

template <>
long fromString<long>(const char* text) {
  long v;
  if (plainDecimal<std::numeric_limits<long>::digits10>(text, v)) return v;
  readSigned(text, v);
  return v;
}

template <>
short fromString<short>(const char* text) {
  short v;
  if (plainDecimal<4>(text, v)) return v;
  readSigned(text, v);
  return v;
}

template <>
unsigned int fromString<unsigned int>(const char* text) {
  unsigned int v;
  if (plainDecimal<9>(text, v)) return v;
  readUnsigned(text, v);
  return v;
}

template <>
bool fromString<bool>(const char* text) {
  if ((text[0] == '0' || text[0] == '1') && static_cast<unsigned char>(text[1]) - unsigned('0') > 9)
    return text[0] == '1';
  bool v;
  readBool(text, v);
  return v;
}

template <>
float fromString<float>(const char* text) {
  float v;
  readFloat(text, v);
  return v;
}

template <class T>
ValueCheck checkConversion(const char* text) {
  T v;
  if constexpr (std::is_same_v<T, bool>)
    return outcome(text, readBool(text, v));
  else if constexpr (std::is_same_v<T, float>)
    return outcome(text, readFloat(text, v));
  else if constexpr (std::is_same_v<T, unsigned int>)
    return outcome(text, readUnsigned(text, v));
  else
    return outcome(text, readSigned(text, v));
}

template ValueCheck checkConversion<bool>(const char*);
template ValueCheck checkConversion<int>(const char*);
template ValueCheck checkConversion<unsigned int>(const char*);
template ValueCheck checkConversion<long>(const char*);
template ValueCheck checkConversion<short>(const char*);
template ValueCheck checkConversion<float>(const char*);

}  // namespace lodra
