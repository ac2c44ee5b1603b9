// Decoding image files from the bytes read, in the formats FLTK 1.3 reads.
#ifndef LODRA_TOOLKIT_IMAGEFORMATS_H
#define LODRA_TOOLKIT_IMAGEFORMATS_H

#include <cstddef>
#include <memory>

#include <FL/Fl_Image.H>

namespace lodra::toolkit {

// The largest image read from a file: a side of at most 32767 pixels (what X
// can draw) and at most 2^25 pixels (128 MiB as RGBA).
constexpr int kMaxImageSide = 32767;
constexpr long long kMaxImagePixels = 1LL << 25;
// The most scans of a progressive JPEG: each scan costs a pass over the whole
// image, and encoders write about ten.
constexpr int kMaxJpegScans = 32;

// What a decoding may take: at most `pixels` pixels (a load's budget, no
// more than kMaxImagePixels). `overBudget` tells that the image was refused
// for the budget alone, and would fit in a larger one.
struct DecodeLimit {
  long long pixels = kMaxImagePixels;
  bool overBudget = false;
};

// The image in `data` (the whole file), told apart by its first bytes as
// FLTK tells them: XBM, XPM, GIF, BMP, PNM, PNG, JPEG. Null for bytes in
// none of them, and for a file that is damaged, declares a size beyond the
// bounds above, or holds what FLTK 1.3's own readers mishandle (they write
// past fixed arrays for GIF code sizes above 8 and BMP palettes beyond 256
// colours, divide by a PNM maximum of 0, read past the end of short files).
// PNG and JPEG are decoded by libpng and libjpeg, with errors and warnings
// kept off standard error; the others here, into images that own their
// pixels: GIF, BMP and PNM as RGB(A) images, XPM as a pixmap, XBM as a bitmap.
std::unique_ptr<Fl_Image> decodeImage(const unsigned char* data, std::size_t size,
                                      DecodeLimit& limit);

}  // namespace lodra::toolkit

#endif
