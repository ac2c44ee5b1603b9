// The size an image file declares, read before FLTK decodes it.
#ifndef LODRA_TOOLKIT_IMAGESIZE_H
#define LODRA_TOOLKIT_IMAGESIZE_H

namespace lodra::toolkit {

// The largest image read from a file: a side of at most 32767 pixels (what X
// can draw) and at most 2^25 pixels (128 MiB as RGBA).
constexpr int kMaxImageSide = 32767;
constexpr long long kMaxImagePixels = 1LL << 25;

// False when the file at `path` is in one of the formats FLTK 1.3 reads
// itself (as FLTK tells them apart by their first bytes: XBM, XPM, GIF, BMP,
// PNM, PNG, JPEG) and the size it declares is missing, unreadable or beyond
// the bounds above. FLTK 1.3's readers compute width * height * depth in an
// int and allocate that without a check, then write every row: a header that
// declares 65536 x 65536 pixels makes them write far past what they
// allocated. True for a file in no such format (FLTK reads none of those,
// though a reader that a program added may) and for one whose size is fine.
bool imageSizeAcceptable(const char* path);

}  // namespace lodra::toolkit

#endif
