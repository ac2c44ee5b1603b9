// A PNG file from 8-bit RGB pixels, compressed with zlib.
#ifndef LODRA_APPS_PREVIEW_PNG_H
#define LODRA_APPS_PREVIEW_PNG_H

#include <string>

namespace lodra::preview {

// The PNG encoding of `width` x `height` pixels, three bytes each, rows top
// to bottom without padding. Empty when zlib cannot compress them.
std::string encodePng(const unsigned char* rgb, int width, int height);

// Writes encodePng's result to `path`; false (with errno set by the failing
// call, or 0 when encoding failed) when the file could not be written whole.
bool writePng(const char* path, const unsigned char* rgb, int width, int height);

}  // namespace lodra::preview

#endif
