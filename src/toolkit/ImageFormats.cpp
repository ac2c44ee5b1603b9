/*
 * Turns the bytes of a whole image file into an FLTK image, choosing the decoder by the first
 * bytes. Each decoder here reads its header, asks `fits` about the declared size before it
 * allocates pixels, and returns null as soon as the data breaks a rule. GIF, BMP and PNM end as an
 * `Fl_RGB_Image` made by `rgbImage`; XPM and XBM keep their own form as a pixmap and a bitmap. The
 * finished image owns its memory, so the input may go once decoding returns. The `DecodeLimit`
 * passes through every call and tells the caller whether a refusal was for the pixel budget alone.
 */
#include "toolkit/ImageFormats.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <FL/Fl_Bitmap.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>

#include "toolkit/ImageCodecs.h"

namespace lodra::toolkit {

namespace codecs {

// The fixed bounds come first and leave `overBudget` as it was, because an image beyond them is
// refused whatever the load has left. The sides are tested before the product, so w * h is formed
// only from sides already in range.
bool fits(long long w, long long h, DecodeLimit& limit) {
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
    return false;
  // readImageFile remembers a refused file as unreadable unless this flag is set, so it must be
  // set for the budget and nothing else. The budget itself is not reduced here; the caller
  // subtracts the pixels after a successful decode.
  if (w * h > limit.pixels) {
    limit.overBudget = true;
    return false;
  }
  return true;
}

std::unique_ptr<Fl_Image> rgbImage(std::unique_ptr<unsigned char[]> pixels, int w, int h,
                                   int depth) {
  auto image = std::make_unique<Fl_RGB_Image>(pixels.release(), w, h, depth);
  // Makes FLTK free the array with delete[] when the image is destroyed, so `pixels` must come
  // from new[], as `zeroed` gives it.
  image->alloc_array = 1;
  return image;
}

}  // namespace codecs

using codecs::fits;
using codecs::rgbImage;

namespace {

using Bytes = const unsigned char*;

unsigned le16(Bytes p) {
  return p[0] | p[1] << 8;
}
// Each byte is widened before the shift: a byte of 128 or more shifted by 24 would not fit a
// signed int.
std::uint32_t le32(Bytes p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The empty parentheses clear the array. Decoders rely on it: BMP pixels that run-length data
// skips stay black, and XBM bytes the file lacks stay 0. Call it only with a count derived from
// sides that `fits` accepted.
std::unique_ptr<unsigned char[]> zeroed(long long n) {
  return std::unique_ptr<unsigned char[]>(new unsigned char[static_cast<std::size_t>(n)]());
}

// GIF: the first image, as FLTK shows it: its colour table (the image's own,
// else the file's, else a grey ramp), its transparent colour, interlacing.
// LZW codes not yet defined and pixels beyond the colour table (junk data)
// refuse the file; pixels the data stops short of keep colour 0.
std::unique_ptr<Fl_Image> gif(Bytes data, std::size_t size, DecodeLimit& limit) {
  std::size_t at = 13;
  // The 13 bytes are the signature and the screen descriptor. The screen size must fit as well as
  // the image's own size further down, so a small image on an oversized screen is refused.
  if (size < at || !fits(le16(data + 6), le16(data + 8), limit)) return nullptr;
  unsigned char palette[256][3] = {};
  int colours = 0;
  // Reads a colour table at `at` and moves past it. The low three flag bits give 2 to 256 colours
  // (7 gives 2 << 7 = 256), so the palette cannot overflow. The image's own table is read over the
  // file's and resets `colours`; entries left over from a larger file table stay out of use, since
  // a pixel at or above `colours` refuses the file.
  auto table = [&](unsigned flags) {
    colours = 2 << (flags & 7);
    if (size - at < static_cast<std::size_t>(3 * colours)) return false;
    std::memcpy(palette, data + at, 3 * colours);
    at += 3 * colours;
    return true;
  };
  if (data[10] & 0x80 && !table(data[10])) return nullptr;
  int transparent = -1;
  // Steps over a chain of sub-blocks, each a length byte and that many bytes, up to and including
  // the 0 that ends it: for 02 aa bb 00 it moves by 3 and then by 1. False when the chain runs
  // past the file.
  auto skipBlocks = [&]() {
    while (at < size && data[at] != 0)
      at += data[at] + 1;
    return ++at <= size;
  };
  // Passes over the extensions before the first image. Anything other than an extension or an
  // image, the trailer included, refuses the file.
  for (;;) {
    if (at >= size) return nullptr;
    unsigned char block = data[at++];
    if (block == ',') break;
    if (block != '!' || at >= size) return nullptr;
    unsigned char label = data[at++];
    // The graphic control block: bit 0 of its flags says that its last byte is the transparent
    // colour. Moving by 5 stops at the block's terminator, which skipBlocks then consumes as an
    // empty chain.
    if (label == 0xf9 && at + 5 <= size && data[at] == 4) {
      if (data[at + 1] & 1) transparent = data[at + 4];
      at += 5;
    }
    if (!skipBlocks()) return nullptr;
  }
  // Nine bytes of image descriptor and the code size after them, when no colour table comes
  // between.
  if (size - at < 10) return nullptr;
  const int w = le16(data + at + 4), h = le16(data + at + 6);
  const unsigned flags = data[at + 8];
  at += 9;
  if (!fits(w, h, limit) || (flags & 0x80 && !table(flags))) return nullptr;
  const int minimum = at < size ? data[at++] : 0;
  if (minimum < 2 || minimum > 8) return nullptr;  // GIF's code sizes
  // With a code size of 2 the four colours are 0, 255, 170 (255 * 2 / 3) and 255.
  if (colours == 0) {                              // no table: FLTK's default, black, white, greys
    colours = 1 << minimum;
    for (int i = 1; i < colours; ++i)
      palette[i][0] = palette[i][1] = palette[i][2] =
          static_cast<unsigned char>(i == 1 ? 255 : 255 * i / (colours - 1));
  }

  std::vector<unsigned char> index(static_cast<std::size_t>(w) * h);
  // The rows in the order the data fills them.
  std::vector<int> rows;
  rows.reserve(h);
  // Interlaced rows come in four passes, starting at rows 0, 4, 2 and 1 with steps of 8, 8, 4 and
  // 2. An image of 8 rows is filled in the order 0, 4, 2, 6, 1, 3, 5, 7.
  if (flags & 0x40) {
    for (int pass : {0, 1, 2, 3})
      for (int y = "\0\4\2\1"[pass]; y < h; y += "\10\10\4\2"[pass])
        rows.push_back(y);
  } else {
    for (int y = 0; y < h; ++y)
      rows.push_back(y);
  }
  std::size_t written = 0;
  const std::size_t total = index.size();
  bool beyond = false;
  // Pixels past the last one are dropped, since a code's string may be longer than the room left.
  // A value outside the colour table is only noted here and refuses the file after the loop.
  auto put = [&](unsigned char value) {
    if (value >= colours) beyond = true;
    if (written < total) {
      index[static_cast<std::size_t>(rows[written / w]) * w + written % w] = value;
      ++written;
    }
  };

  // The data sub-blocks read as one stream of bits, lowest first.
  std::size_t blockEnd = at;
  unsigned long bits = 0;
  int bitCount = 0;
  // The next code of `width` bits, or -1 when the data ends. `blockEnd` starts equal to `at`, so
  // the first call reads a length byte, and a code may straddle two sub-blocks because the bits
  // left over are kept. A last block cut short by the file is read as far as it goes.
  auto code = [&](int width) -> int {
    while (bitCount < width) {
      if (at == blockEnd) {
        if (at >= size || data[at] == 0) return -1;
        blockEnd = at + 1 + data[at];
        if (blockEnd > size) blockEnd = size;
        if (++at == blockEnd) return -1;
      }
      bits |= static_cast<unsigned long>(data[at++]) << bitCount;
      bitCount += 8;
    }
    int c = static_cast<int>(bits & ((1ul << width) - 1));
    bits >>= width;
    bitCount -= width;
    return c;
  };
  // Codes below `clear` are colours, then come the clear and end codes, and the strings learnt
  // follow from clear + 2. A string is stored as the code of its beginning (`prefix`) and its last
  // colour (`suffix`).
  const int clear = 1 << minimum, end = clear + 1;
  std::vector<std::uint16_t> prefix(4096);
  std::vector<unsigned char> suffix(4096), stack(4097);
  for (int i = 0; i < clear; ++i)
    suffix[i] = static_cast<unsigned char>(i);
  int width = minimum + 1, next = clear + 2, previous = -1;
  unsigned char first = 0;
  while (written < total) {
    int c = code(width);
    if (c < 0 || c == end) break;
    if (c == clear) {
      width = minimum + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    // The first code after a clear has no predecessor to extend, so it must be a plain colour and
    // adds no entry.
    if (previous < 0) {
      if (c >= clear) return nullptr;
      put(first = static_cast<unsigned char>(c));
      previous = c;
      continue;
    }
    // A code may at most equal `next`, the entry this very step defines; a higher one has no
    // string yet.
    if (c > next || (c == next && next == 4096)) return nullptr;
    int n = 0, k = c;
    // The code being defined stands for the previous string followed by that string's own first
    // colour. That colour goes on the stack first because the stack is emptied from the top.
    if (c == next) {
      stack[n++] = first;
      k = previous;
    }
    // Walks from the last colour back to the first. An entry's prefix is always an older, smaller
    // code, so the walk ends at a plain colour and the stack cannot overflow.
    while (k >= clear) {
      stack[n++] = suffix[k];
      k = prefix[k];
    }
    stack[n++] = first = static_cast<unsigned char>(k);
    // The new entry is the previous string plus the first colour of this one. Codes widen when
    // `next` reaches the next power of two: with a code size of 2 they start at 3 bits and take 4
    // once `next` is 8. At 4096 entries the table stays as it is, with 12-bit codes, until a
    // clear.
    if (next < 4096) {
      prefix[next] = static_cast<std::uint16_t>(previous);
      suffix[next] = first;
      if (++next == 1 << width && width < 12) ++width;
    }
    while (n > 0)
      put(stack[--n]);
    previous = c;
  }
  if (beyond) return nullptr;

  const int depth = transparent >= 0 ? 4 : 3;
  auto pixels = zeroed(static_cast<long long>(total) * depth);
  unsigned char* p = pixels.get();
  for (unsigned char i : index) {
    std::memcpy(p, palette[i], 3);
    if (depth == 4) p[3] = i == transparent ? 0 : 255;
    p += depth;
  }
  return rgbImage(std::move(pixels), w, h, depth);
}

// BMP: the core and the info headers (up to version 5), 1, 4 and 8 bits
// through a palette of at most 256 colours, RLE8 and RLE4, 16 and 32 bits
// with or without bit fields, 24 bits. The palette and the rows must lie
// within the file; run-length data may stop early (the rest stays black).
std::unique_ptr<Fl_Image> bmp(Bytes data, std::size_t size, DecodeLimit& limit) {
  if (size < 26) return nullptr;
  // `offset` is where the pixels start and `info` the length of the header after the first 14
  // bytes. Lengths of 12 to 39 are read as the core header, with 16-bit sides and no compression
  // field.
  const std::uint32_t offset = le32(data + 10), info = le32(data + 14);
  const bool core = info < 40;
  if (info < 12 || info > size - 14 || (!core && info < 40)) return nullptr;
  long long w, h;
  unsigned depth, compression = 0, used = 0;
  if (core) {
    w = le16(data + 18);
    h = le16(data + 20);
    depth = le16(data + 24);
  } else {
    w = static_cast<std::int32_t>(le32(data + 18));
    h = static_cast<std::int32_t>(le32(data + 22));
    depth = le16(data + 28);
    compression = le32(data + 30);
    used = le32(data + 46);
  }
  // A negative height means that the rows are stored from the top down. The sides are 64-bit, so
  // even the lowest 32-bit height can be negated, and `fits` then judges it.
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (!fits(w, h, limit)) return nullptr;
  bool ok = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
  if (compression == 1) ok = ok && depth == 8 && !topDown;
  if (compression == 2) ok = ok && depth == 4 && !topDown;
  if (compression == 3) ok = ok && (depth == 16 || depth == 32);
  if (!ok || compression > 3) return nullptr;

  std::size_t at = 14 + info;
  std::uint32_t mask[4] = {0, 0, 0, 0};
  if (compression == 3) {
    // Headers of 52 bytes or more hold the masks themselves, at byte 54; after a shorter one they
    // follow the header, and `at` must pass them to reach what comes next. The alpha mask is read
    // only from headers of 56 bytes or more.
    std::size_t masks = info >= 52 ? 14 + 40 : at;
    if (masks + 12 > size) return nullptr;
    for (int i = 0; i < 3; ++i)
      mask[i] = le32(data + masks + 4 * i);
    if (info >= 56) mask[3] = le32(data + 54 + 12);
    if (info < 52) at += 12;
  } else if (depth == 16) {
    mask[0] = 0x7c00, mask[1] = 0x3e0, mask[2] = 0x1f;
  } else if (depth == 32) {
    mask[0] = 0xff0000, mask[1] = 0xff00, mask[2] = 0xff, mask[3] = 0xff000000;
  }
  unsigned char palette[256][3] = {};
  if (depth <= 8) {
    // A count of 0 means the full palette for the depth. Entries are stored blue, green, red,
    // hence the 2 - c, with a fourth byte except after a core header. Indices beyond the entries
    // read show black, as the palette starts cleared.
    const unsigned colours = used ? used : 1u << depth;
    const std::size_t entry = core ? 3 : 4;
    if (colours > 256 || colours * entry > size - at) return nullptr;
    for (unsigned i = 0; i < colours; ++i)
      for (int c = 0; c < 3; ++c)
        palette[i][c] = data[at + i * entry + 2 - c];
    at += colours * entry;
  }
  // An offset of 0 leaves the pixels directly after the palette.
  if (offset) at = offset;
  if (at >= size) return nullptr;

  const int W = static_cast<int>(w), H = static_cast<int>(h);
  const int out = mask[3] ? 4 : 3;
  auto pixels = zeroed(w * h * out);
  // Maps a row of the file to its place in the image: without `topDown`, row 0 of a file 3 rows
  // high is row 2 of the image.
  auto row = [&](long long y) { return pixels.get() + (topDown ? y : h - 1 - y) * w * out; };
  // Takes one channel out by its mask and stretches it to 0 to 255. With mask 0x7c00 the value
  // 0x4210 gives 16 of 31, so 16 * 255 / 31 = 131. A mask of 0 must return early, as the search
  // for its lowest bit would not end; 64 bits hold the product for a wide mask.
  auto channel = [](std::uint32_t value, std::uint32_t m) -> unsigned char {
    if (!m) return 0;
    int shift = 0;
    while (!(m >> shift & 1))
      ++shift;
    std::uint64_t top = m >> shift;
    return static_cast<unsigned char>(((value & m) >> shift) * std::uint64_t{255} / top);
  };

  if (compression == 1 || compression == 2) {
    Bytes p = data + at, stop = data + size;
    long long x = 0, y = 0;
    // x moves on even where nothing is drawn, so runs past the right edge are cut off rather than
    // wrapped to the next row. `out` is 3 here, because no run-length file has an alpha mask.
    auto put = [&](unsigned i) {
      if (x < w && y < h) std::memcpy(row(y) + x * out, palette[i], 3);
      ++x;
    };
    while (stop - p >= 2 && y < h) {
      unsigned n = p[0], v = p[1];
      p += 2;
      // A count above 0 repeats one byte; for RLE4 its high and low halves alternate. After a
      // count of 0 the second byte is a command: 0 ends the row, 1 ends the image, 2 moves right
      // and on by rows, and 3 or more announces that many literal pixels.
      if (n > 0) {
        for (unsigned i = 0; i < n; ++i)
          put(compression == 1 ? v : (i & 1 ? v & 15 : v >> 4));
      } else if (v == 0) {
        x = 0, ++y;
      } else if (v == 1) {
        break;
      } else if (v == 2) {
        if (stop - p < 2) break;
        x += p[0], y += p[1];
        p += 2;
      } else {
        // Literal pixels are padded to an even number of bytes: 5 pixels of RLE4 take 3 bytes, and
        // p moves by 4.
        std::size_t bytes = compression == 1 ? v : (v + 1) / 2;
        if (static_cast<std::size_t>(stop - p) < bytes) break;
        for (unsigned i = 0; i < v; ++i)
          put(compression == 1 ? p[i] : (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4));
        p += (bytes + 1) & ~std::size_t{1};
      }
    }
    return rgbImage(std::move(pixels), W, H, out);
  }

  // Rows are padded to 4 bytes, but the last may lack its padding. At 24 bits a row of 5 pixels
  // has a stride of 16 and needs 15 bytes at the end of the file.
  const std::size_t stride = (static_cast<std::size_t>(w) * depth + 31) / 32 * 4;
  const std::size_t last = (static_cast<std::size_t>(w) * depth + 7) / 8;
  if (size - at < stride * (h - 1) + last) return nullptr;
  bool anyAlpha = false;
  for (long long y = 0; y < h; ++y) {
    Bytes s = data + at + y * stride;
    unsigned char* d = row(y);
    for (long long x = 0; x < w; ++x, d += out) {
      if (depth <= 8) {
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 1 starts at bit
        // 4, so the shift is 0 and the low half is its index.
        unsigned bit = static_cast<unsigned>(x * depth);
        unsigned i = s[bit / 8] >> (8 - depth - bit % 8) & ((1u << depth) - 1);
        std::memcpy(d, palette[i], 3);
      } else if (depth == 24) {
        d[0] = s[x * 3 + 2], d[1] = s[x * 3 + 1], d[2] = s[x * 3];
      } else {
        std::uint32_t v = depth == 16 ? le16(s + x * 2) : le32(s + x * 4);
        for (int c = 0; c < out; ++c)
          d[c] = channel(v, mask[c]);
        if (out == 4 && d[3]) anyAlpha = true;
      }
    }
  }
  // A 32-bit file without bit fields has no alpha when every fourth byte is
  // 0, as most writers leave it.
  if (out == 4 && !anyAlpha && compression != 3)
    for (long long i = 0; i < w * h; ++i)
      pixels[i * 4 + 3] = 255;
  return rgbImage(std::move(pixels), W, H, out);
}

// PNM: P1 to P6 and FLTK's P7 (XV's 3:3:2 thumbnails). The maximum sample is
// 1 to 65535; a sample above it counts as it; every sample must be there.
std::unique_ptr<Fl_Image> pnm(Bytes data, std::size_t size, DecodeLimit& limit) {
  // The caller must have checked that there are two bytes and that the second is a digit from 1 to
  // 7.
  const int format = data[1] - '0';
  std::size_t at = 2;
  if (format == 7)  // XV writes "P7 332" and comments before the size
    while (at < size && data[at] != '\n')
      ++at;
  auto space = [&]() {
    for (;;) {
      if (at < size && data[at] == '#')
        while (at < size && data[at] != '\n')
          ++at;
      else if (at < size && std::isspace(data[at]))
        ++at;
      else
        return;
    }
  };
  // Skips blanks and comments, then reads a decimal number. It fails beyond 1000000, which keeps
  // `n` from overflowing on a long row of digits, so a text sample that large refuses the file
  // instead of being cut to the maximum.
  auto number = [&](long long& n) {
    space();
    if (at >= size || !std::isdigit(data[at])) return false;
    for (n = 0; at < size && std::isdigit(data[at]); ++at)
      if ((n = n * 10 + (data[at] - '0')) > 1000000) return false;
    return true;
  };
  long long w, h, maximum = 1;
  if (!number(w) || !number(h) || !fits(w, h, limit)) return nullptr;
  const bool bits = format == 1 || format == 4;
  if (!bits && (!number(maximum) || maximum < 1 || maximum > 65535)) return nullptr;
  const int depth = format == 3 || format == 6 || format == 7 ? 3 : 1;
  const long long samples = w * h * depth;
  auto pixels = zeroed(samples);
  unsigned char* p = pixels.get();
  auto scaled = [&](long long v) {
    return static_cast<unsigned char>((v > maximum ? maximum : v) * 255 / maximum);
  };
  if (format <= 3) {
    for (long long i = 0; i < samples; ++i) {
      long long v;
      if (format == 1) {
        // P1 pixels are single digits that need no blanks between them, so `number` would not do:
        // it would read 0110 as one value. A 1 is black.
        space();
        if (at >= size || (data[at] != '0' && data[at] != '1')) return nullptr;
        p[i] = data[at++] == '0' ? 255 : 0;
      } else {
        if (!number(v)) return nullptr;
        p[i] = scaled(v);
      }
    }
    return rgbImage(std::move(pixels), static_cast<int>(w), static_cast<int>(h), depth);
  }
  if (at >= size || !std::isspace(data[at])) return nullptr;
  // Only one blank may be skipped, since the first sample byte can itself have the value of a
  // blank or of '#'.
  ++at;  // one blank before the samples
  const std::size_t left = size - at;
  Bytes s = data + at;
  if (format == 4) {
    // Each row starts on a new byte: 10 pixels take 2 bytes. The leftmost pixel is the highest
    // bit, and a set bit is black.
    const long long stride = (w + 7) / 8;
    if (static_cast<unsigned long long>(stride * h) > left) return nullptr;
    for (long long y = 0; y < h; ++y)
      for (long long x = 0; x < w; ++x)
        *p++ = s[y * stride + x / 8] & (0x80 >> (x % 8)) ? 0 : 255;
  } else if (format == 7) {
    if (static_cast<unsigned long long>(w * h) > left) return nullptr;
    // Three bits of red, three of green and two of blue, each stretched to 255: 0xae holds 5, 3
    // and 2 and gives 182, 109 and 170.
    for (long long i = 0; i < w * h; ++i, p += 3) {
      p[0] = static_cast<unsigned char>(255 * (s[i] >> 5 & 7) / 7);
      p[1] = static_cast<unsigned char>(255 * (s[i] >> 2 & 7) / 7);
      p[2] = static_cast<unsigned char>(255 * (s[i] & 3) / 3);
    }
  } else {
    // A maximum above 255 makes every sample two bytes, the high one first.
    const int bytes = maximum > 255 ? 2 : 1;
    if (static_cast<unsigned long long>(samples * bytes) > left) return nullptr;
    for (long long i = 0; i < samples; ++i)
      p[i] = scaled(bytes == 2 ? s[2 * i] << 8 | s[2 * i + 1] : s[i]);
  }
  return rgbImage(std::move(pixels), static_cast<int>(w), static_cast<int>(h), depth);
}

// An XPM pixmap that owns the strings it was made from.
class OwnedPixmap : public Fl_Pixmap {
 public:
  // With `alloc_data` set, FLTK frees each string and the array of them with delete[], so both
  // must have been made with new[].
  explicit OwnedPixmap(char** data) : Fl_Pixmap(data) { alloc_data = 1; }
};

// XPM: the strings of the lines that begin with '"' (blanks before it
// aside), with C's escapes, as FLTK reads them; the size, colours and rows
// they declare must all be there, one or two characters a pixel, and every
// pixel a colour of the table (FLTK draws the others from memory it never set).
std::unique_ptr<Fl_Image> xpm(Bytes data, std::size_t size, DecodeLimit& limit) {
  std::vector<std::string> strings;
  // Takes at most one string from a line; what follows the closing quote is skipped with the rest
  // of the line.
  for (std::size_t at = 0; at < size;) {
    std::size_t q = at;
    while (q < size && (data[q] == ' ' || data[q] == '\t'))
      ++q;
    if (q < size && data[q] == '"') {
      std::string s;
      bool ended = false;  // at the end of its line, without a closing quote
      for (++q; q < size && data[q] != '"';) {
        unsigned char c = data[q++];
        if (c == '\n') {
          ended = true;
          break;
        }
        if (c != '\\' || q >= size) {
          s += static_cast<char>(c);
          continue;
        }
        // After \x at most two hexadecimal digits count, and an octal escape has at most three
        // digits. Any other escaped character stands for itself, so an escaped quote does not end
        // the string.
        c = data[q++];
        if (c == '\n') continue;  // the string goes on on the next line
        if (c == 'x') {
          int n = 0;
          for (int k = 0; k < 2 && q < size && std::isxdigit(data[q]); ++k, ++q)
            n = n * 16 + (std::isdigit(data[q]) ? data[q] - '0' : std::tolower(data[q]) - 'a' + 10);
          c = static_cast<unsigned char>(n);
        } else if (c >= '0' && c <= '7') {
          int n = c - '0';
          for (int k = 0; k < 2 && q < size && data[q] >= '0' && data[q] <= '7'; ++k, ++q)
            n = n * 8 + (data[q] - '0');
          c = static_cast<unsigned char>(n);
        }
        s += static_cast<char>(c);
      }
      strings.push_back(std::move(s));
      // The newline has been consumed already, so q is at the start of the next line; skipping to
      // a newline again would lose that line.
      if (ended) {
        at = q;
        continue;
      }
    }
    while (q < size && data[q] != '\n')
      ++q;
    at = q + 1;
  }
  int w, h, colours, chars;
  if (strings.empty() ||
      std::sscanf(strings[0].c_str(), "%d %d %d %d", &w, &h, &colours, &chars) != 4 ||
      !fits(w, h, limit) || (chars != 1 && chars != 2) || colours == 0 || colours < -256 ||
      colours > 65536)
    return nullptr;
  // A negative count means that all colours are in one string, four bytes each, the first being
  // the pixel's character. Otherwise each colour has its own string, which begins with the pixel's
  // characters.
  const std::size_t tableLines = colours < 0 ? 1 : colours;
  if (strings.size() < 1 + tableLines + h) return nullptr;
  // One flag for each possible pixel code, 256 or 65536. Two characters are joined with the first
  // one high, so "ab" is 0x6162.
  std::vector<bool> defined(1u << (8 * chars));
  if (colours < 0) {
    const std::string& table = strings[1];
    if (table.size() < 4u * -colours) return nullptr;
    for (int i = 0; i < -colours; ++i)
      defined[static_cast<unsigned char>(table[4 * i])] = true;
  } else {
    for (int i = 0; i < colours; ++i) {
      const std::string& line = strings[1 + i];
      if (line.size() < static_cast<std::size_t>(chars)) return nullptr;
      unsigned code = static_cast<unsigned char>(line[0]);
      if (chars == 2) code = code << 8 | static_cast<unsigned char>(line[1]);
      defined[code] = true;
    }
  }
  for (int y = 0; y < h; ++y) {
    const std::string& line = strings[1 + tableLines + y];
    if (line.size() < static_cast<std::size_t>(w) * chars) return nullptr;
    for (int x = 0; x < w; ++x) {
      unsigned code = static_cast<unsigned char>(line[x * chars]);
      if (chars == 2) code = code << 8 | static_cast<unsigned char>(line[x * chars + 1]);
      if (!defined[code]) return nullptr;
    }
  }
  // Only the strings the header declares are handed over; further ones are left out. They are
  // copied by length, since an escape or a binary colour table may put a zero byte inside a
  // string.
  const std::size_t count = 1 + tableLines + h;
  char** lines = new char*[count];
  for (std::size_t i = 0; i < count; ++i) {
    lines[i] = new char[strings[i].size() + 1];
    std::memcpy(lines[i], strings[i].c_str(), strings[i].size() + 1);
  }
  return std::make_unique<OwnedPixmap>(lines);
}

// XBM: the first two "#define NAME NUMBER" lines give the width and the
// height; the bytes follow the "static" line's "{" as 0x numbers between
// commas; bytes the file does not have stay 0.
std::unique_ptr<Fl_Image> xbm(Bytes data, std::size_t size, DecodeLimit& limit) {
  const char* text = reinterpret_cast<const char*>(data);
  std::size_t at = 0;
  auto line = [&](std::string& to) {
    if (at >= size) return false;
    std::size_t eol = at;
    while (eol < size && data[eol] != '\n')
      ++eol;
    to.assign(text + at, eol - at);
    at = eol + 1;
    return true;
  };
  std::string s;
  long long sides[2];
  // Lines that are not such a define are passed over, and the names are not looked at: the first
  // number found is the width, the second the height.
  for (long long& side : sides)
    for (;;) {
      if (!line(s)) return nullptr;
      char name[1024];
      int n;
      if (s.size() < 1000 && std::sscanf(s.c_str(), "#define %1023s %d", name, &n) == 2) {
        side = n;
        break;
      }
    }
  if (!fits(sides[0], sides[1], limit)) return nullptr;
  std::size_t start;
  for (;;) {
    start = at;
    if (!line(s)) return nullptr;
    if (s.compare(0, 7, "static ") == 0) break;
  }
  std::size_t brace = s.find('{');
  // Goes back to just after the brace, so that bytes on the same line as it count; without a brace
  // there, reading starts at the next line.
  at = brace == std::string::npos ? at : start + brace + 1;
  // Each row takes whole bytes: 10 x 4 pixels need 2 * 4 = 8.
  const long long n = (sides[0] + 7) / 8 * sides[1];
  auto bits = zeroed(n);
  for (long long i = 0; i < n && at < size;) {
    while (at < size && std::isspace(data[at]))
      ++at;
    // An item that is no 0x number takes no place in the bitmap. Of a longer number only the last
    // two digits remain, so 0x1234 gives 0x34.
    if (at + 2 < size && data[at] == '0' && data[at + 1] == 'x' && std::isxdigit(data[at + 2])) {
      unsigned v = 0;
      for (at += 2; at < size && std::isxdigit(data[at]); ++at)
        v = (v << 4 |
             (std::isdigit(data[at]) ? data[at] - '0' : std::tolower(data[at]) - 'a' + 10)) &
            0xff;
      bits[i++] = static_cast<unsigned char>(v);
    }
    while (at < size && data[at++] != ',') {
    }
  }
  auto image = std::make_unique<Fl_Bitmap>(bits.release(), static_cast<int>(sides[0]),
                                           static_cast<int>(sides[1]));
  // As in `rgbImage`, this passes the array to FLTK, which frees it with delete[].
  image->alloc_array = 1;
  return image;
}

bool starts(Bytes data, std::size_t size, const char* magic) {
  std::size_t n = std::strlen(magic);
  return size >= n && std::memcmp(data, magic, n) == 0;
}

}  // namespace

// The first signature that matches decides: when its decoder refuses the file, no other is tried.
// Data too short for a signature does not match it, and data that matches none gives null.
std::unique_ptr<Fl_Image> decodeImage(const unsigned char* data, std::size_t size,
                                      DecodeLimit& limit) {
  // This lowers the caller's own `limit`, so no decoder is handed a budget above the bound for one
  // image.
  if (limit.pixels > kMaxImagePixels) limit.pixels = kMaxImagePixels;
  // In the order FLTK 1.3 tries them.
  if (starts(data, size, "#define")) return xbm(data, size, limit);
  if (starts(data, size, "/* XPM */")) return xpm(data, size, limit);
  if (starts(data, size, "GIF87a") || starts(data, size, "GIF89a")) return gif(data, size, limit);
  if (starts(data, size, "BM")) return bmp(data, size, limit);
  if (size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '7')
    return pnm(data, size, limit);
  if (starts(data, size, "\211PNG")) return codecs::png(data, size, limit);
  if (size >= 4 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff && data[3] >= 0xc0 &&
      data[3] <= 0xfe)
    return codecs::jpeg(data, size, limit);
  return nullptr;
}

}  // namespace lodra::toolkit
