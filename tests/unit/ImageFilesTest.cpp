// Image files: decoded from the bytes read once, refused when hostile,
// shared per file, bounded per load, remembered when unreadable, and
// confined to the description's folder on request.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <FL/Fl_Bitmap.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "support/ImageFiles.h"
#include "support/TestTags.h"
#include "toolkit/Forms.h"
#include "toolkit/ImageFiles.h"
#include "toolkit/ImageFormats.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::Rgb;
namespace tk = lodra::toolkit;

namespace {

const std::string kImages = LODRA_TEST_DATA "/images/";

// A folder of its own for each test, removed with what it holds.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/lodra-image-files-XXXXXX";
    path_ = mkdtemp(name) ? name : "";
  }
  ~TempDir() {
    if (!path_.empty()) {
      std::string command = "rm -rf '" + path_ + "'";
      EXPECT_EQ(std::system(command.c_str()), 0);
    }
  }
  const std::string& path() const { return path_; }
  std::string put(const std::string& name, const std::string& bytes, long long size = 0) const {
    std::string file = path_ + "/" + name;
    EXPECT_TRUE(lodra::test::writeImageFile(file, bytes, size)) << file;
    return file;
  }

 private:
  std::string path_;
};

std::unique_ptr<Fl_Image> decode(const std::string& bytes) {
  tk::DecodeLimit limit;
  return tk::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), limit);
}

// The pixel at x, y of an RGB image as RGB.
Rgb pixel(const Fl_Image* image, int x, int y) {
  const auto* p = reinterpret_cast<const unsigned char*>(image->data()[0]) +
                  (static_cast<std::size_t>(y) * image->w() + x) * image->d();
  if (image->d() < 3) return {p[0], p[0], p[0]};
  return {p[0], p[1], p[2]};
}

std::vector<Rgb> pattern(int w, int h) {
  std::vector<Rgb> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgb.push_back({static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 50),
                     static_cast<unsigned char>(x * y * 7)});
  return rgb;
}

void expectPixels(const Fl_Image* image, int w, int h, const std::vector<Rgb>& rgb) {
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->w(), w);
  ASSERT_EQ(image->h(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb got = pixel(image, x, y), want = rgb[static_cast<std::size_t>(y) * w + x];
      ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
          << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b)
          << " for " << int(want.r) << " " << int(want.g) << " " << int(want.b);
    }
}

std::string description(const std::vector<std::string>& names) {
  std::string xml = "<group w='100' h='100'>";
  for (std::size_t i = 0; i < names.size(); ++i)
    xml += "<widget id='w" + std::to_string(i) + "' w='10' h='10' image_file='" + names[i] + "'/>";
  return xml + "</group>";
}

}  // namespace

// The decoders of the formats FLTK's own readers mishandle give back what
// was encoded: GIF (its colour table, transparency, interlacing), BMP (1, 4,
// 8 and 24 bits, both row orders), PNM (each of P1 to P6, 16-bit samples).
TEST(ImageFiles, DecodersGiveBackWhatWasEncoded) {
  const int w = 5, h = 11;
  std::vector<Rgb> palette;
  for (int i = 0; i < 16; ++i)
    palette.push_back({static_cast<unsigned char>(i * 16), static_cast<unsigned char>(255 - i),
                       static_cast<unsigned char>(i * 3)});
  std::vector<unsigned char> indices;
  std::vector<Rgb> expected;
  for (int i = 0; i < w * h; ++i) {
    indices.push_back(static_cast<unsigned char>(i * 7 % 16));
    expected.push_back(palette[indices.back()]);
  }
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    expectPixels(decode(lodra::test::gifFile(w, h, indices, palette, -1, interlaced)).get(), w, h,
                 expected);
  }
  // The transparent index gives alpha 0, the others 255.
  auto gif = decode(lodra::test::gifFile(w, h, indices, palette, 7));
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->d(), 4);
  const auto* rgba = reinterpret_cast<const unsigned char*>(gif->data()[0]);
  for (int i = 0; i < w * h; ++i)
    ASSERT_EQ(rgba[i * 4 + 3], indices[i] == 7 ? 0 : 255) << i;

  for (int bits : {1, 4, 8}) {
    std::vector<unsigned char> few;
    std::vector<Rgb> want;
    for (unsigned char i : indices) {
      few.push_back(static_cast<unsigned char>(i % (1 << bits)));
      want.push_back(palette[few.back()]);
    }
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(std::to_string(bits) + (topDown ? " top down" : ""));
      std::vector<Rgb> table(palette.begin(), palette.begin() + (bits == 1 ? 2 : 16));
      expectPixels(decode(lodra::test::bmpFile(w, h, bits, few, table, {}, topDown)).get(), w, h,
                   want);
    }
  }
  const std::vector<Rgb> rgb = pattern(w, h);
  expectPixels(decode(lodra::test::bmpFile(w, h, 24, {}, {}, rgb)).get(), w, h, rgb);

  // PNM: the same 2 x 2 image in every form.
  const std::vector<Rgb> grey = {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}};
  const std::vector<Rgb> colour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {51, 102, 255}};
  struct Case {
    std::string text;
    const std::vector<Rgb>* want;
  };
  const Case cases[] = {
      {"P1\n# comment\n2 2\n1 0\n0 1\n", &grey},
      {"P1 2 2 1001", &grey},
      {"P4\n2 2\n\x80\x40", &grey},
      {"P2\n2 2\n15\n0 15 15 0\n", &grey},
      {std::string("P5 2 2 255\n\x00\xff\xff\x00", 15), &grey},
      {std::string("P5 2 2 65535\n\x00\x00\xff\xff\xff\xff\x00\x00", 21), &grey},
      {"P3 2 2 5\n5 0 0  0 5 0  0 0 5  1 2 5\n", &colour},
      {std::string("P6 2 2 255\n\xff\0\0\0\xff\0\0\0\xff\x33\x66\xff", 23), &colour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectPixels(decode(c.text).get(), 2, 2, *c.want);
  }
}

// XPM and XBM become FLTK's own pixmap and bitmap, owning their data; PNG
// and JPEG go through libpng and libjpeg.
TEST(ImageFiles, PixmapsBitmapsPngAndJpeg) {
  auto xpm = decode(
      "/* XPM */\nstatic const char* x[] = {\n\"3 2 2 1\",\n\". c None\",\n"
      "\"# c #ff0000\",\n\"#.#\",\n\".#.\"};\n");
  ASSERT_NE(dynamic_cast<Fl_Pixmap*>(xpm.get()), nullptr);
  EXPECT_EQ(xpm->w(), 3);
  EXPECT_EQ(xpm->h(), 2);
  EXPECT_STREQ(xpm->data()[3], "#.#");
  // Strings that go on with a backslash, and escapes.
  xpm = decode("/* XPM */\n\"1 1 1 1\",\n\"\\x41 c #00\\\nff00\",\n\"A\"\n");
  ASSERT_NE(xpm, nullptr);
  EXPECT_STREQ(xpm->data()[1], "A c #00ff00");

  auto xbm = decode(
      "#define x_width 10\n#define x_height 2\nstatic unsigned char x_bits[] = {\n"
      "  0x01, 0x02,\n 0xff, 0x03 };\n");
  ASSERT_NE(dynamic_cast<Fl_Bitmap*>(xbm.get()), nullptr);
  EXPECT_EQ(xbm->w(), 10);
  EXPECT_EQ(std::memcmp(static_cast<Fl_Bitmap*>(xbm.get())->array, "\x01\x02\xff\x03", 4), 0);

  const std::vector<Rgb> rgb = pattern(6, 4);
  expectPixels(decode(lodra::test::pngFile(6, 4, rgb)).get(), 6, 4, rgb);
  auto jpeg = decode(lodra::test::progressiveJpeg(40, 30));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->w(), 40);
  EXPECT_EQ(jpeg->h(), 30);
  EXPECT_EQ(jpeg->d(), 3);
  // A few scans more than usual are still read.
  EXPECT_NE(decode(lodra::test::progressiveJpeg(40, 30, tk::kMaxJpegScans - 20)), nullptr);
}

// Each file that crashed or stalled FLTK 1.3.8's readers (stack arrays
// overrun by GIF code sizes and BMP palettes, a division by a PNM maximum of
// 0, scans without end, a 2 GB file read to its end, junk compressed data)
// leaves its widget without an image, and is no error of the load. Each took
// seconds or hung before; the bound of 3 s (each takes about 0.2 s) catches
// a stall, not a slowdown, on a loaded machine under the sanitizers.
TEST(ImageFiles, HostileFilesAreRefusedQuickly) {
  TempDir dir;
  for (const lodra::test::HostileImage& image : lodra::test::hostileImages()) {
    SCOPED_TRACE(image.name);
    std::string file = dir.put(image.name, image.bytes, image.size);
    auto start = std::chrono::steady_clock::now();
    auto gui = lodra::test::load(description({file}));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(gui->errors().empty());
    Fl_Widget* widget = gui->find("w0");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->image(), nullptr);
    EXPECT_TRUE(tk::imageFileUnreadable(widget));
  }
}

// One file named many ways is one image, read once; the images of one load
// have a total bound: a load that names more is given them while they fit.
TEST(ImageFiles, OneImagePerFileAndABudgetPerLoad) {
  TempDir dir;
  const std::string png = dir.put("a.png", lodra::test::pngFile(6, 4, pattern(6, 4)));
  ASSERT_EQ(mkdir((dir.path() + "/x").c_str(), 0700), 0);
  ASSERT_EQ(symlink("a.png", (dir.path() + "/link.png").c_str()), 0);
  std::ofstream(dir.path() + "/doc.xml")
      << description({"a.png", "./a.png", "x/../a.png", ".//a.png", "link.png", png});
  std::size_t held = tk::imageFilesHeld(), decoded = tk::imageFilesDecoded();
  {
    lodra::GUI gui((dir.path() + "/doc.xml").c_str());
    Fl_Image* image = gui.find("w0")->image();
    ASSERT_NE(image, nullptr);
    for (int i = 1; i < 6; ++i)
      EXPECT_EQ(gui.find(("w" + std::to_string(i)).c_str())->image(), image) << i;
    EXPECT_EQ(tk::imageFilesHeld(), held + 1);
    EXPECT_EQ(tk::imageFilesDecoded(), decoded + 1);
    // A second document shares it.
    lodra::GUI again((dir.path() + "/doc.xml").c_str());
    EXPECT_EQ(again.find("w0")->image(), image);
    EXPECT_EQ(tk::imageFilesDecoded(), decoded + 1);
  }
  EXPECT_EQ(tk::imageFilesHeld(), held);

  // Bitmaps of 2^25 pixels, each another file: the load's budget holds two.
  const std::string big = "#define b_width 8192\n#define b_height 4096\nstatic char b[] = {};\n";
  static_assert(
      8192LL * 4096 == tk::kMaxImagePixels && tk::kMaxLoadImagePixels == 2 * 8192LL * 4096,
      "the bitmaps fill the budget");
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i)
    names.push_back(dir.put("big" + std::to_string(i) + ".xbm", big));
  auto gui = lodra::test::load(description(names));
  EXPECT_NE(gui->find("w0")->image(), nullptr);
  EXPECT_NE(gui->find("w1")->image(), nullptr);
  EXPECT_EQ(gui->find("w2")->image(), nullptr);
  // An image already held costs the next load nothing; the budget is each
  // load's own, and a file refused for it is read again by the next.
  auto next = lodra::test::load(description({names[2], names[0], names[1]}));
  EXPECT_NE(next->find("w0")->image(), nullptr);
  EXPECT_NE(next->find("w1")->image(), nullptr);
  EXPECT_NE(next->find("w2")->image(), nullptr);
}

// A file found unreadable is not read again (FLTK's PNG reader leaked at
// every reading of a damaged file, and the preview reloads at every save)
// until it changes.
TEST(ImageFiles, UnreadableFilesAreRememberedUntilTheyChange) {
  TempDir dir;
  const std::string file = dir.put("bad.png", lodra::test::pngFile(4, 300, pattern(4, 300), 30));
  std::size_t decoded = tk::imageFilesDecoded();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lodra::test::load(description({file}))->find("w0")->image(), nullptr);
  EXPECT_EQ(tk::imageFilesDecoded(), decoded + 1);
  // Mended in place: the same inode with another size and time.
  dir.put("bad.png", lodra::test::pngFile(4, 3, pattern(4, 3)));
  EXPECT_NE(lodra::test::load(description({file}))->find("w0")->image(), nullptr);
  EXPECT_EQ(tk::imageFilesDecoded(), decoded + 2);
}

// Confined, a description reads image files only from its folder and
// below; by default it reads any name, as before.
TEST(ImageFiles, ConfinedToTheDescriptionsFolder) {
  TempDir dir;
  const std::string root = dir.path();
  ASSERT_EQ(mkdir((root + "/doc").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/doc/sub").c_str(), 0700), 0);
  const std::string png = lodra::test::pngFile(2, 2, pattern(2, 2));
  dir.put("outside.png", png);
  dir.put("doc/in.png", png);
  dir.put("doc/sub/deep.png", png);
  ASSERT_EQ(symlink("../outside.png", (root + "/doc/out-link.png").c_str()), 0);
  ASSERT_EQ(symlink((root + "/outside.png").c_str(), (root + "/doc/abs-link.png").c_str()), 0);
  ASSERT_EQ(symlink("sub/deep.png", (root + "/doc/in-link.png").c_str()), 0);
  ASSERT_EQ(symlink("..", (root + "/doc/sub/up").c_str()), 0);
  struct Case {
    std::string name;
    bool confinedReads;
  };
  const Case cases[] = {
      {"in.png", true},
      {"sub/deep.png", true},
      {"sub/../in.png", true},
      {"in-link.png", true},
      {"sub/up/in.png", true},
      {"../outside.png", false},
      {"../doc/in.png", false},
      {"out-link.png", false},
      {"abs-link.png", false},
      {"sub/up/../outside.png", false},
      {root + "/doc/in.png", false},
      {root + "/outside.png", false},
  };
  std::vector<std::string> names;
  for (const Case& c : cases)
    names.push_back(c.name);
  std::ofstream(root + "/doc/doc.xml") << description(names);
  lodra::LoadOptions confined;
  confined.confineImageFiles = true;
  lodra::GUI open((root + "/doc/doc.xml").c_str());
  lodra::GUI closed((root + "/doc/doc.xml").c_str(), confined);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::string id = "w" + std::to_string(i);
    EXPECT_NE(open.find(id.c_str())->image(), nullptr);
    EXPECT_EQ(closed.find(id.c_str())->image() != nullptr, cases[i].confinedReads);
  }
  // From a stream the folder is the working directory's.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir((root + "/doc").c_str()), 0);
  std::istringstream text(description({"in.png", "../outside.png"}));
  lodra::GUI stream(text, confined);
  EXPECT_NE(stream.find("w0")->image(), nullptr);
  EXPECT_EQ(stream.find("w1")->image(), nullptr);
  ASSERT_EQ(chdir(cwd), 0);
}

// The file is opened once: a pipe renamed over the name between the look at
// it and the reading is never opened for a blocking read (FLTK's second
// opening by name hung the load in 5 of 30 tries). The loads run in a child,
// which the test ends if it hangs.
TEST(ImageFiles, APipeSwappedInNeverHoldsTheLoad) {
  TempDir dir;
  const std::string png = dir.put("good.png", lodra::test::pngFile(2, 2, pattern(2, 2)));
  const std::string fifo = dir.path() + "/pipe.png", name = dir.path() + "/swapped.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string xml = description({name});
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atomic<bool> done{false};
    std::thread swapper([&] {
      const std::string spare = dir.path() + "/spare";
      while (!done) {
        // The good file and the pipe take the name in turn, each by an
        // atomic rename of a fresh link.
        if (link(png.c_str(), spare.c_str()) == 0) rename(spare.c_str(), name.c_str());
        if (link(fifo.c_str(), spare.c_str()) == 0) rename(spare.c_str(), name.c_str());
      }
    });
    for (int i = 0; i < 3000; ++i)  // the old reading hung within a few hundred
      lodra::test::load(xml);
    done = true;
    swapper.join();
    _exit(0);
  }
  int status = -1;
  for (int tenth = 0; tenth < 100 && waitpid(child, &status, WNOHANG) == 0; ++tenth)
    usleep(100000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "a load hung on the pipe";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Files whose headers declare more than their data holds.
namespace {

std::string le16(unsigned v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)};
}
std::string le32(std::uint32_t v) {
  return le16(v & 0xffff) + le16(v >> 16);
}
std::string be16(unsigned v) {
  return {static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)};
}
std::string be32(std::uint32_t v) {
  return be16(v >> 16) + be16(v & 0xffff);
}

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xffffffff;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k)
      c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// Grey PNG, the rows of zero bytes in stored (uncompressed) deflate blocks:
// `rows` of them, however many the header declares.
std::string png(std::uint32_t w, std::uint32_t h, std::uint32_t rows) {
  auto chunk = [](const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
  };
  std::string raw(static_cast<std::size_t>(rows) * (w + 1), '\0');
  std::string z = "\x78\x01";
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    bool last = at + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += le16(static_cast<unsigned>(n)) + le16(static_cast<unsigned>(~n & 0xffff));
    z += raw.substr(at, n);
    at += n;
    if (last) break;
  }
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  z += be32(b << 16 | a);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x00\x00\x00\x00", 5)) +
         chunk("IDAT", z) + chunk("IEND", "");
}

// 24-bit BMP: the header and `bytes` of pixels.
std::string bmp(std::int32_t w, std::int32_t h, std::size_t bytes) {
  return "BM" + le32(static_cast<std::uint32_t>(54 + bytes)) + le32(0) + le32(54) + le32(40) +
         le32(static_cast<std::uint32_t>(w)) + le32(static_cast<std::uint32_t>(h)) + le16(1) +
         le16(24) + le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0) +
         std::string(bytes, '\x7f');
}

// A one-colour GIF whose image, as big as its screen, holds one pixel of data.
std::string gif(unsigned w, unsigned h) {
  return "GIF89a" + le16(w) + le16(h) + std::string("\x80\x00\x00\xff\x00\x00\x00\x00\x00", 9) +
         "," + le16(0) + le16(0) + le16(w) + le16(h) + std::string("\x00\x02\x02\x44\x01\x00;", 7);
}

// Greyscale baseline JPEG whose blocks are all flat: one one-bit code for
// "no difference" and one for "end of block".
std::string jpeg(unsigned w, unsigned h, std::size_t blocks) {
  auto segment = [](unsigned char marker, const std::string& data) {
    return std::string("\xff") + static_cast<char>(marker) +
           be16(static_cast<unsigned>(data.size() + 2)) + data;
  };
  std::string table = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
  std::string j = "\xff\xd8";
  j += segment(0xdb, std::string(1, '\0') + std::string(64, '\x01'));
  j += segment(0xc0,
               std::string(1, '\x08') + be16(h) + be16(w) + std::string("\x01\x01\x11\x00", 4));
  j += segment(0xc4, std::string(1, '\x00') + table);
  j += segment(0xc4, std::string(1, '\x10') + table);
  j += segment(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6));
  // Two zero bits a block, padded with ones.
  std::string bits(2 * blocks, '0');
  bits.append((8 - bits.size() % 8) % 8, '1');
  for (std::size_t i = 0; i < bits.size(); i += 8)
    j += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
  return j + "\xff\xd9";
}

std::string xpm(unsigned w) {
  return "/* XPM */\nstatic char* x[] = {\n\"" + std::to_string(w) +
         " 1 1 1\",\n\". c #ff0000\",\n\"" + std::string(w, '.') + "\"};\n";
}

std::string xbm(unsigned w, unsigned h) {
  return "#define t_width " + std::to_string(w) + "\n#define t_height " + std::to_string(h) +
         "\nstatic char t_bits[] = {0x01, 0x02};\n";
}

}  // namespace

// FLTK 1.3's readers compute width * height * depth in an int and write every
// row into what that allocates: a header of 65536 x 65536 pixels in a file of
// a few bytes overran the heap (BMP, PNG, PNM, JPEG), or ended the whole load
// with "out of memory" (GIF). Such images are refused like unreadable files;
// the same files at a sane size still load.
TEST(ImageFiles, HeadersDeclaringHugeImagesAreRefusedAndSaneOnesLoad) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  struct Case {
    const char* name;
    std::string sane, huge;
  };
  const Case cases[] = {
      {"image.bmp", bmp(2, 2, 16), bmp(65536, 65536, 16)},
      {"topdown.bmp", bmp(2, -2, 16), bmp(2, -2147483647 - 1, 16)},
      {"image.png", png(3, 2, 2), png(65536, 65536, 2)},
      {"image.pnm", "P5\n# a comment\n2 2\n255\n\x10\x20\x30\x40",
       "P5\n65536 65536\n255\n" + std::string(64, '\0')},
      {"image.jpg", jpeg(8, 8, 1), jpeg(65500, 21863, 1)},
      {"image.gif", gif(1, 1), gif(65535, 65535)},
      {"image.xbm", xbm(8, 2), xbm(65536, 65536)},
      {"image.xpm", xpm(4), xpm(40000)},
  };
  const int before = Fl_Shared_Image::num_images();
  for (const Case& c : cases) {
    for (bool huge : {false, true}) {
      std::string file = dir.put(std::string(huge ? "huge-" : "") + c.name, huge ? c.huge : c.sane);
      SCOPED_TRACE(file);
      auto gui = load("<widget image_file='" + file + "'/>");
      ASSERT_NE(gui->root(), nullptr);
      EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
      EXPECT_EQ(gui->root()->image() == nullptr, huge);
      EXPECT_EQ(lodra::toolkit::imageFileUnreadable(gui->root()), huge);
    }
  }
  EXPECT_EQ(Fl_Shared_Image::num_images(), before);
}
