/*
 * Builds a whole PNG in memory from RGB pixels, then writes it to disk in one go. Pixel rows are
 * gathered into one buffer, deflated by zlib and wrapped in checksummed chunks behind the
 * signature. Encoding finishes before the path is opened, so a failed encoding leaves an existing
 * file untouched.
 */
#include "Png.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <zlib.h>

namespace lodra::preview {

namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
  // Highest byte first whatever the machine's order: 640 (0x280) becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xff);
}

// A chunk: its length, its kind, its body and the CRC of kind and body.
void putChunk(std::string& out, const char kind[4], const std::string& body) {
  // The length counts the body alone, while the CRC below also covers the four kind bytes.
  putBigEndian(out, static_cast<std::uint32_t>(body.size()));
  std::size_t start = out.size();
  out.append(kind, 4);
  out += body;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start),
                    static_cast<uInt>(out.size() - start));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string encodePng(const unsigned char* rgb, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Each row starts with its filter type; 0 leaves the bytes as they are.
  std::size_t row = static_cast<std::size_t>(width) * 3;
  std::string raw;
  // One extra byte a row for the filter type: 2 x 2 pixels take (6 + 1) * 2 = 14 bytes.
  raw.reserve((row + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgb) + row * y, row);
  }
  // Holds the buffer's capacity going in; compress2 replaces it with the size used, to which the
  // string is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                9) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

bool writePng(const char* path, const unsigned char* rgb, int width, int height) {
  std::string png = encodePng(rgb, width, height);
  if (png.empty()) {
    errno = 0;
    return false;
  }
  FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // fclose may change errno even when it succeeds, so a short write's reason is kept across it.
  int saved = errno;
  if (std::fclose(out) != 0) return false;
  errno = saved;
  return written;
}

}  // namespace lodra::preview
