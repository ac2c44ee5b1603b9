#include "toolkit/ImageSize.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lodra::toolkit {

namespace {

bool acceptable(long long w, long long h) {
  return w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

class File {
 public:
  explicit File(const char* path) {
    // Non-blocking, so that a file that never delivers (a kernel log) cannot
    // hold the load.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK);
    if (fd >= 0 && !(f_ = ::fdopen(fd, "rb"))) ::close(fd);
  }
  ~File() {
    if (f_) std::fclose(f_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  std::FILE* get() const { return f_; }
  int byte() const { return std::getc(f_); }
  bool read(unsigned char* to, std::size_t n) const { return std::fread(to, 1, n, f_) == n; }
  bool skip(long n) const { return std::fseek(f_, n, SEEK_CUR) == 0; }

 private:
  std::FILE* f_ = nullptr;
};

unsigned le16(const unsigned char* p) {
  return p[0] | p[1] << 8;
}
unsigned be16(const unsigned char* p) {
  return p[0] << 8 | p[1];
}
long long le32(const unsigned char* p) {
  return static_cast<long long>(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24));
}
long long be32(const unsigned char* p) {
  return static_cast<long long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// FLTK reads the first two "#define NAME NUMBER" lines.
bool xbm(const File& f) {
  char line[1024], name[1024];
  int size[2];
  for (int& s : size)
    for (;;) {
      if (!std::fgets(line, sizeof line, f.get())) return false;
      if (std::sscanf(line, "#define %1023s %d", name, &s) >= 2) break;
    }
  return acceptable(size[0], size[1]);
}

// The first string of the file, "W H COLOURS CHARS".
bool xpm(const File& f) {
  char line[2048];
  while (std::fgets(line, sizeof line, f.get())) {
    const char* p = line;
    while (std::isspace(static_cast<unsigned char>(*p)))
      ++p;
    if (*p != '"') continue;
    int w, h;
    return std::sscanf(p + 1, "%d %d", &w, &h) == 2 && acceptable(w, h);
  }
  return false;
}

// The logical screen and the first image in it.
bool gif(const File& f) {
  unsigned char screen[13];
  if (!f.read(screen, sizeof screen) || !acceptable(le16(screen + 6), le16(screen + 8)))
    return false;
  if (screen[10] & 0x80 && !f.skip(3L << ((screen[10] & 7) + 1))) return false;
  for (;;) {
    int block = f.byte();
    if (block == ',') {
      unsigned char image[8];
      return f.read(image, sizeof image) && acceptable(le16(image + 4), le16(image + 6));
    }
    if (block != '!' || f.byte() < 0) return false;
    for (int length; (length = f.byte()) > 0;)
      if (!f.skip(length)) return false;
  }
}

// The old header has 16-bit sizes, the newer ones 32-bit, a negative height
// for rows stored top down.
bool bmp(const File& f) {
  unsigned char header[26];
  if (!f.read(header, sizeof header)) return false;
  if (le32(header + 14) < 40) return acceptable(le16(header + 18), le16(header + 20));
  long long h = le32(header + 22);
  return acceptable(le32(header + 18), h < 0 ? -h : h);
}

// The numbers after "Pn", read as FLTK reads them: a line at a time, a line
// that starts with "#" skipped, anything else not a digit stepped over, a
// zero read as no number yet. A line too long to read whole is refused, so
// that the reading cannot split it where FLTK does not.
bool pnm(const File& f) {
  char line[1024];
  auto next = [&]() -> char* {
    char* got = std::fgets(line, sizeof line, f.get());
    if (got && !std::strchr(line, '\n') && !std::feof(f.get())) return nullptr;
    return got;
  };
  char* p = next();
  if (!p) return false;
  ++p;
  int format = std::atoi(p);
  while (std::isdigit(static_cast<unsigned char>(*p)))
    ++p;
  if (format == 7) p = line + std::strlen(line);
  long size[2] = {0, 0};
  for (long& s : size)
    while (p && s == 0) {
      if (*p == '\0' || *p == '#')
        p = next();
      else if (std::isdigit(static_cast<unsigned char>(*p)))
        s = static_cast<int>(std::strtol(p, &p, 10));
      else
        ++p;
    }
  return acceptable(size[0], size[1]);
}

// The first chunk is the header, with the size.
bool png(const File& f) {
  unsigned char header[24];
  return f.read(header, sizeof header) && std::memcmp(header + 12, "IHDR", 4) == 0 &&
         acceptable(be32(header + 16), be32(header + 20));
}

// The frame header, found as the decoder finds markers: bytes other than
// 0xFF before a marker are passed over.
bool jpeg(const File& f) {
  unsigned char start[2];
  if (!f.read(start, 2) || start[0] != 0xff || start[1] != 0xd8) return false;
  for (;;) {
    int c = f.byte();
    while (c >= 0 && c != 0xff)
      c = f.byte();
    while (c == 0xff)
      c = f.byte();
    if (c < 0) return false;
    if (c == 0 || c == 0x01 || (c >= 0xd0 && c <= 0xd7)) continue;  // no length
    if (c == 0xd8 || c == 0xd9 || c == 0xda) return false;          // no frame first
    unsigned char length[2];
    if (!f.read(length, 2) || be16(length) < 2) return false;
    bool frame = c >= 0xc0 && c <= 0xcf && c != 0xc4 && c != 0xc8 && c != 0xcc;
    if (frame) {
      unsigned char header[5];
      return f.read(header, sizeof header) && acceptable(be16(header + 3), be16(header + 1));
    }
    if (!f.skip(be16(length) - 2)) return false;
  }
}

}  // namespace

bool imageSizeAcceptable(const char* path) {
  File f(path);
  if (!f.get()) return false;
  unsigned char h[10] = {};
  std::size_t n = std::fread(h, 1, sizeof h, f.get());
  if (n < 2) return false;  // empty, or nothing to read yet
  std::rewind(f.get());
  auto starts = [&](const char* magic) {
    std::size_t length = std::strlen(magic);
    return n >= length && std::memcmp(h, magic, length) == 0;
  };
  // In the order FLTK 1.3 tries them.
  if (starts("#define")) return xbm(f);
  if (starts("/* XPM */")) return xpm(f);
  if (starts("GIF87a") || starts("GIF89a")) return gif(f);
  if (starts("BM")) return bmp(f);
  if (n >= 2 && h[0] == 'P' && h[1] >= '1' && h[1] <= '7') return pnm(f);
  if (starts("\211PNG")) return png(f);
  if (n >= 4 && h[0] == 0xff && h[1] == 0xd8 && h[2] == 0xff && h[3] >= 0xc0 && h[3] <= 0xfe)
    return jpeg(f);
  return true;
}

}  // namespace lodra::toolkit
