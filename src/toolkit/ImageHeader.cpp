#include "toolkit/ImageHeader.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace lodra::toolkit {

namespace {

using Bytes = const unsigned char*;

long long be16(Bytes p) {
  return p[0] << 8 | p[1];
}
long long le16(Bytes p) {
  return p[0] | p[1] << 8;
}
long long be32(Bytes p) {
  return static_cast<long long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
long long le32s(Bytes p) {  // a signed 32-bit number
  unsigned long v = static_cast<unsigned long>(p[0]) | p[1] << 8 | p[2] << 16 |
                    static_cast<unsigned long>(p[3]) << 24;
  return v >= 0x80000000ul ? static_cast<long long>(v) - 0x100000000ll : static_cast<long long>(v);
}

bool fits(long long w, long long h) {
  if (w < 0) w = -w;
  if (h < 0) h = -h;
  return w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

// The GIF's screen and every image descriptor in what was read.
bool gifFits(Bytes p, std::size_t n) {
  if (n < 13) return true;
  if (!fits(le16(p + 6), le16(p + 8))) return false;
  std::size_t at = 13;
  if (p[10] & 0x80) at += 3u << ((p[10] & 7) + 1);
  while (at < n) {
    if (p[at] == ',') {  // an image: position, size, flags, local colours, data
      if (at + 10 > n) return true;
      if (!fits(le16(p + at + 5), le16(p + at + 7))) return false;
      std::size_t next = at + 10;
      if (p[at + 9] & 0x80) next += 3u << ((p[at + 9] & 7) + 1);
      at = next + 1;  // the LZW code size, then sub-blocks
    } else if (p[at] == '!') {
      at += 2;  // an extension: its label, then sub-blocks
    } else {
      return true;  // the trailer, or what is not GIF
    }
    while (at < n && p[at] != 0)  // sub-blocks, each its length and bytes
      at += p[at] + 1u;
    ++at;
  }
  return true;
}

bool jpegFits(Bytes p, std::size_t n) {
  std::size_t at = 2;
  while (at + 4 <= n) {
    if (p[at] != 0xFF) return true;
    unsigned marker = p[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return at + 9 > n || fits(be16(p + at + 7), be16(p + at + 5));
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return true;  // data before any frame
    at += 2 + be16(p + at + 2);
  }
  return true;
}

// The next number of a text header, after blanks and '#' comments (PNM).
bool pnmNumber(const std::string& s, std::size_t& at, long long& v) {
  for (;;) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
      ++at;
    if (at < s.size() && s[at] == '#') {
      at = s.find('\n', at);
      if (at == std::string::npos) return false;
      continue;
    }
    break;
  }
  if (at >= s.size() || !std::isdigit(static_cast<unsigned char>(s[at]))) return false;
  v = 0;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && v <= 1LL << 40)
    v = v * 10 + (s[at++] - '0');
  return true;
}

// The number after the first `key` in the text (XBM's "_width 16").
bool numberAfter(const std::string& s, const char* key, long long& v) {
  std::size_t at = s.find(key);
  if (at == std::string::npos) return false;
  at += std::strlen(key);
  return pnmNumber(s, at, v);
}

}  // namespace

bool imageSizeDrawable(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return true;
  // The headers, and a GIF's or JPEG's blocks before its first image.
  std::string text(65536, '\0');
  const std::size_t n = std::fread(&text[0], 1, text.size(), f);
  std::fclose(f);
  text.resize(n);
  Bytes p = reinterpret_cast<Bytes>(text.data());
  if (n >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0)
    return fits(be32(p + 16), be32(p + 20));
  if (n >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
    return gifFits(p, n);
  if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
    if (le32s(p + 14) == 12)  // the header of OS/2: 16-bit sizes
      return fits(le16(p + 18), le16(p + 20));
    return fits(le32s(p + 18), le32s(p + 22));
  }
  if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) return jpegFits(p, n);
  if (n >= 2 && p[0] == 'P' && p[1] >= '1' && p[1] <= '7') {
    std::size_t at = 2;
    long long w = 0, h = 0;
    return !(pnmNumber(text, at, w) && pnmNumber(text, at, h)) || fits(w, h);
  }
  long long w = 0, h = 0;
  if (text.find("/* XPM */") != std::string::npos) {
    std::size_t at = text.find('"');
    if (at == std::string::npos) return true;
    ++at;
    return !(pnmNumber(text, at, w) && pnmNumber(text, at, h)) || fits(w, h);
  }
  if (text.compare(0, 7, "#define") == 0 && numberAfter(text, "_width", w) &&
      numberAfter(text, "_height", h))
    return fits(w, h);
  return true;
}

}  // namespace lodra::toolkit
