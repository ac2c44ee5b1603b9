#include "support/ImageFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <zlib.h>

namespace lodra::test {

namespace {

void le16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8 & 0xff);
}
void le32(std::string& s, std::uint32_t v) {
  le16(s, v & 0xffff);
  le16(s, v >> 16);
}
void be32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    s += static_cast<char>(v >> shift & 0xff);
}

// The bytes of a GIF image descriptor's data, with a clear code before the
// table would make the codes wider.
std::string lzw(const std::vector<unsigned char>& indices, int codeSize) {
  const int clear = 1 << codeSize, width = codeSize + 1;
  std::string bytes;
  unsigned long bits = 0;
  int count = 0;
  auto put = [&](int code) {
    bits |= static_cast<unsigned long>(code) << count;
    count += width;
    while (count >= 8) {
      bytes += static_cast<char>(bits & 0xff);
      bits >>= 8;
      count -= 8;
    }
  };
  int run = 0;
  put(clear);
  for (unsigned char i : indices) {
    if (run == clear - 2) {
      put(clear);
      run = 0;
    }
    put(i);
    ++run;
  }
  put(clear + 1);
  if (count > 0) bytes += static_cast<char>(bits & 0xff);
  std::string blocks;
  blocks += static_cast<char>(codeSize);
  for (std::size_t at = 0; at < bytes.size(); at += 255) {
    std::string piece = bytes.substr(at, 255);
    blocks += static_cast<char>(piece.size());
    blocks += piece;
  }
  blocks += '\0';
  return blocks;
}

std::string gifHeader(int w, int h, int colourBits) {
  std::string s = "GIF89a";
  le16(s, w);
  le16(s, h);
  s += static_cast<char>(colourBits >= 0 ? 0x80 | colourBits : 0);
  s += '\0';
  s += '\0';
  if (colourBits >= 0) s.append(3u << (colourBits + 1), '\x40');
  return s;
}

std::string imageDescriptor(int w, int h) {
  std::string s = ",";
  le16(s, 0);
  le16(s, 0);
  le16(s, w);
  le16(s, h);
  s += '\0';
  return s;
}

// A BMP file and info header for w x h of `bits`, with `colours` palette
// entries declared.
std::string bmpHeader(int w, int h, int bits, std::uint32_t colours, std::uint32_t offset) {
  std::string s = "BM";
  le32(s, 0);
  le32(s, 0);
  le32(s, offset);
  le32(s, 40);
  le32(s, static_cast<std::uint32_t>(w));
  le32(s, static_cast<std::uint32_t>(h));
  le16(s, 1);
  le16(s, bits);
  le32(s, 0);
  le32(s, 0);
  le32(s, 2835);
  le32(s, 2835);
  le32(s, colours);
  le32(s, 0);
  return s;
}

void chunk(std::string& png, const char* type, const std::string& data) {
  be32(png, static_cast<std::uint32_t>(data.size()));
  std::string body = type + data;
  png += body;
  be32(png, static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

std::string gifFile(int w, int h, const std::vector<unsigned char>& indices,
                    const std::vector<Rgb>& palette, int transparent, bool interlaced,
                    int codeSize) {
  int bits = 0;
  while ((2u << bits) < palette.size())
    ++bits;
  std::string s = gifHeader(w, h, palette.empty() ? -1 : bits);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    s[13 + 3 * i] = static_cast<char>(palette[i].r);
    s[14 + 3 * i] = static_cast<char>(palette[i].g);
    s[15 + 3 * i] = static_cast<char>(palette[i].b);
  }
  if (transparent >= 0) {
    s += "!\xf9\x04\x01";
    le16(s, 0);
    s += static_cast<char>(transparent);
    s += '\0';
  }
  std::string image = imageDescriptor(w, h);
  if (interlaced) image.back() = 0x40;
  s += image;
  // Interlaced data holds the rows in the order of the four passes.
  std::vector<unsigned char> ordered;
  for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
    for (int y = interlaced ? "\0\4\2\1"[pass] : 0; y < h; y += interlaced ? "\10\10\4\2"[pass] : 1)
      ordered.insert(ordered.end(), indices.begin() + y * w, indices.begin() + (y + 1) * w);
  s += lzw(ordered, codeSize ? codeSize : (bits < 1 ? 2 : bits + 1));
  s += ';';
  return s;
}

std::string bmpFile(int w, int h, int bits, const std::vector<unsigned char>& indices,
                    const std::vector<Rgb>& palette, const std::vector<Rgb>& rgb, bool topDown) {
  const std::uint32_t colours = bits <= 8 ? static_cast<std::uint32_t>(palette.size()) : 0;
  std::string s = bmpHeader(w, topDown ? -h : h, bits, colours, 54 + 4 * colours);
  for (const Rgb& c : palette) {
    s += static_cast<char>(c.b);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.r);
    s += '\0';
  }
  const std::size_t stride = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
  for (int row = 0; row < h; ++row) {
    const int y = topDown ? row : h - 1 - row;
    std::string line(stride, '\0');
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      if (bits == 24) {
        line[x * 3] = static_cast<char>(rgb[at].b);
        line[x * 3 + 1] = static_cast<char>(rgb[at].g);
        line[x * 3 + 2] = static_cast<char>(rgb[at].r);
      } else {
        const int bit = x * bits;
        line[bit / 8] = static_cast<char>(line[bit / 8] | indices[at] << (8 - bits - bit % 8));
      }
    }
    s += line;
  }
  return s;
}

std::string pngFile(int w, int h, const std::vector<Rgb>& rgb, long corruptAfter) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      const Rgb& c = rgb[static_cast<std::size_t>(y) * w + x];
      raw += static_cast<char>(c.r);
      raw += static_cast<char>(c.g);
      raw += static_cast<char>(c.b);
    }
  }
  uLongf length = compressBound(raw.size());
  std::string packed(length, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &length,
           reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  packed.resize(length);
  if (corruptAfter >= 0 && static_cast<std::size_t>(corruptAfter) < packed.size())
    for (std::size_t i = static_cast<std::size_t>(corruptAfter); i < packed.size(); ++i)
      packed[i] = static_cast<char>(0xa5 ^ i);
  std::string png = "\211PNG\r\n\032\n", header;
  be32(header, static_cast<std::uint32_t>(w));
  be32(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

std::string progressiveJpeg(int w, int h, int repeats) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < w; ++x) {
      row[x * 3] = static_cast<unsigned char>(x);
      row[x * 3 + 1] = static_cast<unsigned char>(info.next_scanline);
      row[x * 3 + 2] = 128;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  std::free(out);
  // The smallest luma scan that sets coefficients anew (AC, a first pass), from
  // its SOS marker to the next marker: written again, each copy sets them
  // again, and is decoded over the whole image.
  std::string scan;
  for (std::size_t at = jpeg.find("\xff\xda"); at != std::string::npos;
       at = jpeg.find("\xff\xda", at + 2)) {
    const std::size_t header = at + 2,
                      length = (jpeg[header] & 0xff) << 8 | (jpeg[header + 1] & 0xff);
    const std::size_t spectral = header + length - 3;
    std::size_t end = header + length;
    while (end + 1 < jpeg.size() &&
           !(jpeg[end] == '\xff' && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xf8) != 0xd0))
      ++end;
    // Of the first component (luma), which has the most blocks.
    const bool acFirst =
        jpeg[spectral] != 0 && (jpeg[spectral + 2] & 0xf0) == 0 && jpeg[header + 3] == 1;
    if (acFirst && (scan.empty() || end - at < scan.size())) scan = jpeg.substr(at, end - at);
  }
  const std::size_t end = jpeg.size() - 2;  // before the EOI
  std::string repeated = jpeg.substr(0, end);
  for (int i = 0; i < repeats; ++i)
    repeated += scan;
  return repeated + "\xff\xd9";
}

std::vector<HostileImage> hostileImages() {
  std::vector<HostileImage> images;
  auto add = [&](const char* name, std::string bytes, long long size = 0) {
    images.push_back({name, std::move(bytes), size});
  };
  // GIF code sizes beyond 2 to 8: FLTK's decoder writes past its stack
  // arrays; data of codes never defined; pixels beyond the colour table.
  for (int size : {13, 14, 1, 9}) {
    std::string gif = gifHeader(4, 4, 1) + imageDescriptor(4, 4);
    gif += static_cast<char>(size);
    gif += "\x08\xff\xff\xff\xff\xff\xff\xff\xff";
    gif += std::string(1, '\0') + ";";
    add(size == 13   ? "code-size-13.gif"
        : size == 14 ? "code-size-14.gif"
        : size == 1  ? "code-size-1.gif"
                     : "code-size-9.gif",
        gif);
  }
  {
    std::string gif = gifHeader(64, 64, 7) + imageDescriptor(64, 64) + "\x08";
    for (int block = 0; block < 16; ++block) {
      gif += '\xff';
      for (int i = 0; i < 255; ++i)
        gif += static_cast<char>((i * 37 + block * 11) ^ 0x5a);
    }
    add("junk-lzw.gif", gif + std::string(1, '\0') + ";");
  }
  add("beyond-palette.gif",
      gifFile(2, 2, {0, 1, 5, 7}, {{0, 0, 0}, {255, 255, 255}}, -1, false, 3));
  // BMP palettes of more than 256 colours (FLTK reads them into a 256-entry
  // stack array), and a palette that the file ends with, its pixels missing
  // (FLTK looks colour -1 up).
  for (std::uint32_t colours : {5000u, 257u}) {
    std::string bmp = bmpHeader(4, 4, 8, colours, 0);
    bmp.append(colours * 4, '\x41');
    bmp.append(16, '\0');
    add(colours == 5000 ? "colours-5000.bmp" : "colours-257.bmp", bmp);
  }
  {
    std::string bmp = bmpHeader(16, 16, 8, 256, 54 + 1024);
    bmp.append(1024, '\x20');
    add("palette-at-end.bmp", bmp);
  }
  {
    std::string bmp = bmpHeader(64, 64, 24, 0, 54);
    bmp.append(100, '\x7f');  // rows missing
    add("short-rows.bmp", bmp);
  }
  // PNM maximum samples FLTK divides by (0, and 2^32 - 1, which it reads as -1).
  add("maxval-0.pgm", "P5\n1 1\n0\n\x01");
  add("maxval-big.pgm", "P2\n1 1\n4294967295\n-2147483648\n");
  add("maxval-65536.ppm", "P3\n1 1\n65536\n1 2 3\n");
  add("short.ppm", "P6\n8 8\n255\nabc");
  // A progressive JPEG of 640 KB whose one scan repeats a thousand times:
  // each copy is a pass over the whole image (FLTK took 1.8 s over it).
  add("scans-1000.jpg", progressiveJpeg(4096, 4096, 1000));
  // A file of 2 GB that starts as an XPM, all holes after that.
  add("sparse-2g.xpm", "/* XPM */\n", 2LL << 30);
  // An XPM whose pixels use a colour it does not define.
  add("undefined-colour.xpm",
      "/* XPM */\nstatic char* x[] = {\n\"2 1 1 1\",\n\"a c #ff0000\",\n\"ab\"};\n");
  // A tall PNG whose compressed rows turn to junk (FLTK's reader leaks
  // its row pointers on such a file).
  add("corrupt-tall.png", pngFile(1, 32767, std::vector<Rgb>(32767, Rgb{1, 2, 3}), 40));
  return images;
}

bool writeImageFile(const std::string& path, const std::string& bytes, long long size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (ok && size > static_cast<long long>(bytes.size())) ok = ::ftruncate(fd, size) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace lodra::test
