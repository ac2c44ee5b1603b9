// The screenshot's PNG read back chunk by chunk: every CRC holds and the
// pixels come out of zlib as they went in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <zlib.h>

#include "preview/Png.h"

namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
  // Each byte goes through uint8_t first: where char is signed, 0x89 would otherwise widen to
  // 0xFFFFFF89 and overwrite the higher bytes.
  return (std::uint32_t(std::uint8_t(s[at])) << 24) |
         (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

TEST(PreviewPng, PixelsRoundTrip) {
  const int w = 3, h = 2;
  unsigned char rgb[w * h * 3];
  // The step of 37 is odd, so all 18 bytes differ even after wrapping at 256, and a swapped or
  // shifted pixel shows.
  for (int i = 0; i < w * h * 3; ++i)
    rgb[i] = static_cast<unsigned char>(i * 37 + 1);
  std::string png = lodra::preview::encodePng(rgb, w, h);
  ASSERT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);

  std::string kinds, header, data;
  // A chunk is a 4-byte length, a 4-byte kind, the body and a 4-byte CRC, hence 12 bytes besides
  // the body. The 13-byte header moves the offset from 8 to 33.
  for (std::size_t at = 8; at < png.size();) {
    ASSERT_LE(at + 12, png.size());
    std::uint32_t length = bigEndian(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    std::string kind = png.substr(at + 4, 4), body = png.substr(at + 8, length);
    // The CRC covers the kind and the body but not the length.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(bigEndian(png, at + 8 + length), crc) << kind;
    kinds += kind + ' ';
    if (kind == "IHDR") header = body;
    if (kind == "IDAT") data += body;
    at += 12 + length;
  }
  EXPECT_EQ(kinds, "IHDR IDAT IEND ");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(bigEndian(header, 0), 3u);
  EXPECT_EQ(bigEndian(header, 4), 2u);
  EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB

  // Each row is a filter byte and 9 colour bytes, 20 in all; the spare byte lets one byte too many
  // show up in the size check.
  unsigned char raw[h * (1 + w * 3) + 1];
  uLongf size = sizeof raw;
  ASSERT_EQ(uncompress(raw, &size, reinterpret_cast<const Bytef*>(data.data()), data.size()), Z_OK);
  ASSERT_EQ(size, uLongf(h * (1 + w * 3)));
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(raw[y * (1 + w * 3)], 0) << "row " << y << " filter";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw) + y * (1 + w * 3) + 1, w * 3),
              std::string(reinterpret_cast<char*>(rgb) + y * w * 3, w * 3));
  }
  EXPECT_EQ(lodra::preview::encodePng(rgb, 0, 2), "");
}

}  // namespace
