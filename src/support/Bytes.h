// Comparing and copying a few bytes of known length inline. A call to
// memcmp or memcpy costs more than the tags and ids they mostly see, and a
// word-wide load may not read past the bytes it is given: a length from 4 to
// 16 is covered by two loads that overlap, one from each end.
#ifndef LODRA_SUPPORT_BYTES_H
#define LODRA_SUPPORT_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lodra {

namespace bytes {

template <class T>
inline T load(const char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

template <class T>
inline void store(char* p, T value) {
  std::memcpy(p, &value, sizeof value);
}

}  // namespace bytes

// The `n` bytes at `a` and `b` are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  using bytes::load;
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
           load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
  }
  if (n >= 4)
    return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
           load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Copies `n` bytes from `from` to `to`; the two do not overlap.
inline void copyBytes(char* to, const char* from, std::size_t n) {
  using bytes::load;
  using bytes::store;
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(to, from, n);
      return;
    }
    std::uint64_t head = load<std::uint64_t>(from), tail = load<std::uint64_t>(from + n - 8);
    store(to, head);
    store(to + n - 8, tail);
  } else if (n >= 4) {
    std::uint32_t head = load<std::uint32_t>(from), tail = load<std::uint32_t>(from + n - 4);
    store(to, head);
    store(to + n - 4, tail);
  } else {
    for (std::size_t i = 0; i < n; ++i)
      to[i] = from[i];
  }
}

}  // namespace lodra

#endif
