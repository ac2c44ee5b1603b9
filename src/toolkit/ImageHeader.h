// The pixel size an image file's header declares, read before FLTK 1.3
// decodes the file: its readers size the pixel buffer as width * height *
// depth in int, so a small file declaring a big image (a PNG of 70000 x
// 70000 compresses to 5 MB) gets a buffer that wrapped around and is
// written past its end.
#ifndef LODRA_TOOLKIT_IMAGEHEADER_H
#define LODRA_TOOLKIT_IMAGEHEADER_H

namespace lodra::toolkit {

// The largest image FLTK is handed: a side within X's range and at most
// 64 megapixels (256 MB decoded), far from int overflow at 4 bytes a pixel.
constexpr long long kMaxImageSide = 32767;
constexpr long long kMaxImagePixels = 1LL << 26;

// False when the file's header (PNG, GIF, BMP, JPEG, PNM, XBM or XPM)
// declares an image beyond those limits; true otherwise, also for a file
// whose size it cannot read (FLTK then refuses it or reads it).
bool imageSizeDrawable(const char* path);

}  // namespace lodra::toolkit

#endif
