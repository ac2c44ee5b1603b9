// PNG and JPEG through libpng and libjpeg, from memory. Both libraries end a
// decoding that fails with longjmp: each setjmp stands in a function of its
// own that holds no object with a destructor, and what outlives a failure
// (the pixels, the row pointers) is owned by the caller's frame.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef LODRA_JPEG_SONAME
#include <dlfcn.h>
#endif

#include <jpeglib.h>
#include <png.h>

#include "toolkit/ImageCodecs.h"

namespace lodra::toolkit::codecs {

namespace {

struct PngSource {
  const unsigned char* next;
  std::size_t left;
};

extern "C" void pngRead(png_structp pp, png_bytep to, png_size_t n) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(pp));
  if (n > source->left) png_error(pp, "short");
  std::memcpy(to, source->next, n);
  source->next += n;
  source->left -= n;
}
extern "C" void pngError(png_structp pp, png_const_charp) {
  png_longjmp(pp, 1);
}
extern "C" void pngWarning(png_structp, png_const_charp) {}

struct PngShape {
  png_uint_32 w = 0, h = 0;
  int channels = 0;
  std::size_t rowBytes = 0;
};

// The size and channels, with FLTK's conversions: palettes and grey below 8
// bits expanded, transparency as alpha, 16 bits cut to 8.
bool pngHeader(png_structp pp, png_infop info, PngShape& shape) {
  if (setjmp(png_jmpbuf(pp))) return false;
  png_set_user_limits(pp, kMaxImageSide, kMaxImageSide);
  png_read_info(pp, info);
  const int type = png_get_color_type(pp, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(pp);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(pp, info) < 8)
    png_set_expand_gray_1_2_4_to_8(pp);
  if (png_get_valid(pp, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(pp);
  if (png_get_bit_depth(pp, info) == 16) png_set_strip_16(pp);
  png_set_interlace_handling(pp);
  png_read_update_info(pp, info);
  shape.w = png_get_image_width(pp, info);
  shape.h = png_get_image_height(pp, info);
  shape.channels = png_get_channels(pp, info);
  shape.rowBytes = png_get_rowbytes(pp, info);
  return true;
}

bool pngRows(png_structp pp, png_bytepp rows) {
  if (setjmp(png_jmpbuf(pp))) return false;
  png_read_image(pp, rows);
  png_read_end(pp, nullptr);
  return true;
}

// libjpeg's functions that the decoding calls. Where the build knows its
// soname, libjpeg is opened when the first JPEG is decoded: a program that
// shows none does not map and relocate a library more at every start (FLTK
// brings libpng in itself). Null when it cannot be opened: JPEGs are then
// refused like files that do not decode.
struct Jpeg {
  decltype(&jpeg_std_error) stdError;
  decltype(&jpeg_CreateDecompress) createDecompress;
  decltype(&jpeg_destroy_decompress) destroyDecompress;
  decltype(&jpeg_mem_src) memSrc;
  decltype(&jpeg_read_header) readHeader;
  decltype(&jpeg_calc_output_dimensions) calcOutputDimensions;
  decltype(&jpeg_start_decompress) startDecompress;
  decltype(&jpeg_read_scanlines) readScanlines;
  decltype(&jpeg_finish_decompress) finishDecompress;
};

#ifdef LODRA_JPEG_SONAME
template <typename F>
bool found(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

const Jpeg* openJpeg() {
  // Kept open for the process, like a linked library.
  void* library = dlopen(LODRA_JPEG_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static Jpeg jpeg;
  if (found(library, "jpeg_std_error", jpeg.stdError) &&
      found(library, "jpeg_CreateDecompress", jpeg.createDecompress) &&
      found(library, "jpeg_destroy_decompress", jpeg.destroyDecompress) &&
      found(library, "jpeg_mem_src", jpeg.memSrc) &&
      found(library, "jpeg_read_header", jpeg.readHeader) &&
      found(library, "jpeg_calc_output_dimensions", jpeg.calcOutputDimensions) &&
      found(library, "jpeg_start_decompress", jpeg.startDecompress) &&
      found(library, "jpeg_read_scanlines", jpeg.readScanlines) &&
      found(library, "jpeg_finish_decompress", jpeg.finishDecompress))
    return &jpeg;
  dlclose(library);
  return nullptr;
}
#endif

const Jpeg* jpegLibrary() {
#ifdef LODRA_JPEG_SONAME
  static const Jpeg* const jpeg = openJpeg();  // once, also with threads
  return jpeg;
#else
  static const Jpeg jpeg{jpeg_std_error,        jpeg_CreateDecompress, jpeg_destroy_decompress,
                         jpeg_mem_src,          jpeg_read_header,      jpeg_calc_output_dimensions,
                         jpeg_start_decompress, jpeg_read_scanlines,   jpeg_finish_decompress};
  return &jpeg;
#endif
}

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

extern "C" void jpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
extern "C" void jpegMessage(j_common_ptr) {}
// Called at every row of the input while the scans are read: a file with
// more scans than kMaxJpegScans stops there.
extern "C" void jpegProgress(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    jpegError(info);
}

bool jpegHeader(const Jpeg& jpeg, jpeg_decompress_struct& info, JpegErrors& errors,
                const unsigned char* data, std::size_t size) {
  if (setjmp(errors.jump)) return false;
  jpeg.memSrc(&info, data, static_cast<unsigned long>(size));
  jpeg.readHeader(&info, TRUE);
  info.out_color_space = JCS_RGB;
  info.quantize_colors = FALSE;
  jpeg.calcOutputDimensions(&info);
  return info.output_components == 3;
}

bool jpegRows(const Jpeg& jpeg, jpeg_decompress_struct& info, JpegErrors& errors,
              unsigned char* pixels) {
  if (setjmp(errors.jump)) return false;
  jpeg.startDecompress(&info);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + info.output_scanline * stride;
    if (jpeg.readScanlines(&info, &row, 1) != 1) return false;
  }
  jpeg.finishDecompress(&info);
  return true;
}

}  // namespace

std::unique_ptr<Fl_Image> png(const unsigned char* data, std::size_t size, DecodeLimit& limit) {
  png_structp pp = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = pp ? png_create_info_struct(pp) : nullptr;
  // Also when an allocation below throws.
  struct Destroy {
    png_structp& pp;
    png_infop& info;
    ~Destroy() { png_destroy_read_struct(&pp, info ? &info : nullptr, nullptr); }
  } destroy{pp, info};
  std::unique_ptr<Fl_Image> image;
  PngSource source{data, size};
  PngShape shape;
  if (info) {
    png_set_read_fn(pp, &source, pngRead);
    if (pngHeader(pp, info, shape) && fits(shape.w, shape.h, limit) &&
        shape.rowBytes == shape.w * static_cast<std::size_t>(shape.channels)) {
      std::unique_ptr<unsigned char[]> pixels(new unsigned char[shape.rowBytes * shape.h]);
      std::vector<png_bytep> rows(shape.h);
      for (png_uint_32 y = 0; y < shape.h; ++y)
        rows[y] = pixels.get() + y * shape.rowBytes;
      if (pngRows(pp, rows.data()))
        image = rgbImage(std::move(pixels), static_cast<int>(shape.w), static_cast<int>(shape.h),
                         shape.channels);
    }
  }
  return image;
}

std::unique_ptr<Fl_Image> jpeg(const unsigned char* data, std::size_t size, DecodeLimit& limit) {
  const Jpeg* library = jpegLibrary();
  if (!library) return nullptr;
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = library->stdError(&errors.pub);
  errors.pub.error_exit = jpegError;
  errors.pub.output_message = jpegMessage;
  jpeg_progress_mgr progress;
  progress.progress_monitor = jpegProgress;
  if (setjmp(errors.jump)) return nullptr;                           // out of memory while creating
  library->createDecompress(&info, JPEG_LIB_VERSION, sizeof(info));  // jpeg_create_decompress
  struct Destroy {
    const Jpeg& library;
    jpeg_decompress_struct& info;
    ~Destroy() { library.destroyDecompress(&info); }
  } destroy{*library, info};
  info.progress = &progress;
  if (!jpegHeader(*library, info, errors, data, size) ||
      !fits(info.output_width, info.output_height, limit))
    return nullptr;
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  std::unique_ptr<unsigned char[]> pixels(new unsigned char[static_cast<std::size_t>(w) * h * 3]);
  if (!jpegRows(*library, info, errors, pixels.get())) return nullptr;
  return rgbImage(std::move(pixels), w, h, 3);
}

}  // namespace lodra::toolkit::codecs
