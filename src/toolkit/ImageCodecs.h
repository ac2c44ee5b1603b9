// The decoders behind decodeImage (ImageFormats.h), one per format; each
// takes the whole file and returns null for what it refuses.
#ifndef LODRA_TOOLKIT_IMAGECODECS_H
#define LODRA_TOOLKIT_IMAGECODECS_H

#include <cstddef>
#include <memory>

#include <FL/Fl_Image.H>

#include "toolkit/ImageFormats.h"

namespace lodra::toolkit::codecs {

// True when a w x h image is within the bounds and the limit; one beyond the
// limit alone marks it `overBudget`.
bool fits(long long w, long long h, DecodeLimit& limit);

// An RGB(A) image of w x h pixels of `depth` bytes that owns `pixels`.
std::unique_ptr<Fl_Image> rgbImage(std::unique_ptr<unsigned char[]> pixels, int w, int h,
                                   int depth);

std::unique_ptr<Fl_Image> png(const unsigned char* data, std::size_t size, DecodeLimit& limit);
std::unique_ptr<Fl_Image> jpeg(const unsigned char* data, std::size_t size, DecodeLimit& limit);

}  // namespace lodra::toolkit::codecs

#endif
