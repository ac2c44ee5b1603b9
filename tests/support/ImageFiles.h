// Image files made by the tests: small encoders of the formats lodra reads,
// and the hostile files that FLTK 1.3.8's own readers crash or stall on.
#ifndef LODRA_TEST_IMAGEFILES_H
#define LODRA_TEST_IMAGEFILES_H

#include <cstdint>
#include <string>
#include <vector>

namespace lodra::test {

struct Rgb {
  unsigned char r, g, b;
};

// A GIF of indices into `palette` (no table when empty), its LZW data at
// `codeSize` bits with a clear code often enough that the codes keep one
// width; `transparent` -1 for none.
std::string gifFile(int w, int h, const std::vector<unsigned char>& indices,
                    const std::vector<Rgb>& palette, int transparent = -1, bool interlaced = false,
                    int codeSize = 0);
// An uncompressed BMP of `bits` per pixel (1, 4, 8 through `palette`, 24),
// bottom-up unless `topDown`.
std::string bmpFile(int w, int h, int bits, const std::vector<unsigned char>& indices,
                    const std::vector<Rgb>& palette, const std::vector<Rgb>& rgb,
                    bool topDown = false);
// A PNG of 8-bit RGB rows, from zlib's compression of them; `corruptAfter`
// bytes of the compressed data kept and the rest junk when >= 0.
std::string pngFile(int w, int h, const std::vector<Rgb>& rgb, long corruptAfter = -1);
// A progressive JPEG of a w x h gradient, with its smallest first AC scan
// written `repeats` more times at its end.
std::string progressiveJpeg(int w, int h, int repeats = 0);

// A hostile image file: its name, its bytes, and the size it is extended to
// (a sparse file) when larger than the bytes.
struct HostileImage {
  std::string name;
  std::string bytes;
  long long size;
};
// Each of them must be refused, quickly, by every tool.
std::vector<HostileImage> hostileImages();
// Writes `bytes`, extended to `size` (sparse), to `path`; false on failure.
bool writeImageFile(const std::string& path, const std::string& bytes, long long size = 0);

}  // namespace lodra::test

#endif
