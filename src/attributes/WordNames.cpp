/*
 * Cuts the text at each '|', trims the piece, drops the prefix if present and looks the rest up,
 * gathering flags in a local that reaches the caller only once every piece is found.
 */
#include "attributes/WordNames.h"

#include <cstring>

namespace lodra {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first n characters of `text` are `word`'s, in any case (ASCII only, so
// that no locale changes what a description means).
bool startsAs(const char* text, std::size_t n, const char* word) {
  // Only `text` is lowered, so a prefix or table word matches only if written in lower case.
  for (std::size_t i = 0; i < n; ++i)
    if (lower(text[i]) != word[i]) return false;
  return true;
}

}  // namespace

bool parseWords(const Word* words, std::size_t count, const char* prefix, const char* text,
                int& value) {
  const std::size_t prefixLength = std::strlen(prefix);
  int result = 0;
  for (const char* begin = text;;) {
    const char* bar = std::strchr(begin, '|');
    const char* end = bar ? bar : begin + std::strlen(begin);
    // After a final bar this is the terminator's address, not null, so "left|" gets another round
    // with an empty piece.
    const char* next = bar ? bar + 1 : nullptr;
    while (begin < end && blank(*begin))
      ++begin;
    while (end > begin && blank(end[-1]))
      --end;
    std::size_t n = static_cast<std::size_t>(end - begin);
    if (n >= prefixLength && startsAs(begin, prefixLength, prefix)) {
      begin += prefixLength;
      n -= prefixLength;
    }
    const Word* found = nullptr;
    // Lengths must agree first, or "le" would match as the start of "left".
    for (std::size_t i = 0; i < count && !found; ++i)
      if (std::strlen(words[i].name) == n && startsAs(begin, n, words[i].name)) found = &words[i];
    if (!found) return false;
    result |= found->value;
    if (!next) break;
    begin = next;
  }
  value = result;
  return true;
}

}  // namespace lodra
