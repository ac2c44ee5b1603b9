// Faults found by loading descriptions from outside: image files whose
// headers declare more than FLTK's readers survive, and a program's
// definitions that collide with lodra's own attributes or make no widget.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Widget.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"
#include "toolkit/Forms.h"

using lodra::test::errorText;
using lodra::test::load;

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

class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/lodra-probe-XXXXXX";
    if (mkdtemp(name)) path_ = name;
  }
  ~TempDir() {
    for (const std::string& f : files_)
      unlink(f.c_str());
    rmdir(path_.c_str());
  }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << bytes;
    files_.push_back(file);
    return file;
  }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace

// FLTK 1.3's readers compute width * height * depth in an int and write every
// row into what that allocates: a header of 65536 x 65536 pixels in a file of
// a few bytes overran the heap (BMP, PNG, PNM, JPEG), or ended the whole load
// with "out of memory" (GIF). Such images are refused like unreadable files;
// the same files at a sane size still load.
TEST(ProbeImageFiles, HeadersDeclaringHugeImagesAreRefusedAndSaneOnesLoad) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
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
      std::string file =
          dir.write(std::string(huge ? "huge-" : "") + c.name, huge ? c.huge : c.sane);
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

namespace {

void noop(Fl_Widget*, const char*, lodra::WidgetCreator*) {}
Fl_Widget* makeNothing() {
  return nullptr;
}

}  // namespace

// lodra's own extensions are names the level registers: a program's attribute
// of the same name used to be entered before them, shadowing them unseen and
// listed twice.
TEST(ProbeCustomTags, AttributesOfLodrasExtensionsAreNamesTheLevelHasAlready) {
  lodra::test::VocabularyGuard guard;
  for (auto [tag, name] : {std::pair{"widget", "align"},
                           {"widget", "image_file"},
                           {"(valuator)", "minimum"},
                           {"button", "shortcut"},
                           {"input", "secret"}})
    EXPECT_EQ(lodra::defineAttribute(tag, name, noop), lodra::Definition::AttributeExists)
        << tag << " " << name;
  // A level below may still shadow them for its own elements.
  EXPECT_EQ(lodra::defineAttribute("slider", "minimum", noop), lodra::Definition::Defined);
  std::ostringstream listing;
  lodra::writeVocabulary(listing);
  std::string text = listing.str();
  auto count = [&](const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("\n  align widget.align"), 1u);
  EXPECT_EQ(count("\n  minimum valuator.minimum"), 1u);
  auto gui = load("<widget align='left|inside'/>");
  EXPECT_EQ(gui->root()->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

// A program's function that returns no widget used to crash the load; it ends
// it as a throwing one does, and the document takes the next load.
TEST(ProbeCustomTags, AMakerThatMakesNoWidgetEndsTheLoadWithOneError) {
  lodra::test::VocabularyGuard guard;
  for (lodra::TagKind kind : {lodra::TagKind::Leaf, lodra::TagKind::Container}) {
    lodra::TagDefinition d;
    d.tag = kind == lodra::TagKind::Leaf ? "probeNothing" : "probeNothingGroup";
    d.kind = kind;
    d.make = makeNothing;
    ASSERT_EQ(lodra::defineTag(d), lodra::Definition::Defined);
    Fl_Group* current = Fl_Group::current();
    std::istringstream in(std::string("<group id='g'>\n  <button id='b'/>\n  <") + d.tag +
                          "/>\n  <button id='after'/>\n</group>");
    lodra::GUI gui(in);
    EXPECT_EQ(errorText(gui),
              "3: \"" + std::string(d.tag) + "\" could not be built: its widget was not made\n");
    ASSERT_EQ(gui.errors().size(), 1u);
    EXPECT_EQ(gui.errors()[0]->code(), 7);
    ASSERT_NE(gui.find("b"), nullptr);
    EXPECT_EQ(gui.find("after"), nullptr);
    EXPECT_EQ(Fl_Group::current(), current);
    std::istringstream again("<button id='x'/>");
    again >> gui;
    EXPECT_TRUE(gui.errors().empty());
    EXPECT_NE(gui.find("x"), nullptr);
  }
}

namespace {

// A creator of a program's own that breaks its promise of a widget.
struct NoWidgetCreator : lodra::WidgetCreator {
  Fl_Widget* create(const char**) override { return nullptr; }
  void end() override { ++ended; }
  static int ended;
};
int NoWidgetCreator::ended = 0;

struct NoWidgetFactory : lodra::WidgetFactory {
  NoWidgetFactory() : WidgetFactory("probeNoWidget") {}
  lodra::WidgetCreator* makeCreator(lodra::GUI*) override { return new NoWidgetCreator; }
};

}  // namespace

// The same from a creator that returns null past the root: the load read
// the missing widget's parent and crashed.
TEST(ProbeCustomTags, ACreatorThatReturnsNoWidgetEndsTheLoadWithOneError) {
  lodra::test::VocabularyGuard guard;
  NoWidgetFactory factory;
  for (const char* xml : {"<group id='g'>\n  <button id='b'/>\n  <probeNoWidget id='n'/>\n"
                          "  <button id='after'/>\n</group>",
                          "<group id='g'>\n  <button id='b'/>\n  <probeNoWidget id='n'>"
                          "<button/></probeNoWidget>\n</group>"}) {
    Fl_Group* current = Fl_Group::current();
    NoWidgetCreator::ended = 0;
    auto gui = load(xml);
    EXPECT_EQ(errorText(*gui),
              "3: \"probeNoWidget\" could not be built: its widget was not made\n");
    EXPECT_EQ(gui->errors()[0]->code(), 7);
    EXPECT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("n"), nullptr);
    EXPECT_EQ(gui->find("after"), nullptr);
    EXPECT_EQ(NoWidgetCreator::ended, 0);
    EXPECT_EQ(Fl_Group::current(), current);
  }
}

// The document notices trees that others delete (a window of the program's
// that holds the root, a nested window the program deletes), but find() and
// ids() still gave their widgets, freed: find<W>() then cast freed memory.
// An id in a tree known to be deleted names no widget.
TEST(ProbeOwnership, IdsInTreesOthersDeletedNameNoWidget) {
  auto widgets = [](const lodra::GUI& gui) {
    std::string out;
    for (const lodra::IdEntry& e : gui.ids())
      out += std::string(e.key) + (e.widget ? "+" : "-");
    return out;
  };
  {
    auto gui = load(
        "<group id='root' w='100' h='100'>\n"
        "  <window id='dialog' w='50' h='50'><button id='ok'/><input id='twice'/></window>\n"
        "  <button id='twice'/>\n"
        "  <window id='other' w='50' h='50'><button id='cancel'/></window>\n"
        "</group>\n");
    ASSERT_NE(gui->find("ok"), nullptr);
    delete gui->find("dialog");
    EXPECT_EQ(gui->find("dialog"), nullptr);
    EXPECT_EQ(gui->find("ok"), nullptr);
    EXPECT_EQ(gui->find<Fl_Button>("ok"), nullptr);
    EXPECT_NE(gui->find("twice"), nullptr);  // the last one, in the root's tree
    EXPECT_NE(gui->find("cancel"), nullptr);
    EXPECT_EQ(widgets(*gui), "root+dialog-ok-twice+other+cancel+");
    {
      Fl_Group host(0, 0, 100, 100);
      host.end();
      host.add(gui->root());
    }
    EXPECT_EQ(gui->find("root"), nullptr);
    EXPECT_EQ(gui->find("twice"), nullptr);
    EXPECT_NE(gui->find("cancel"), nullptr);
    EXPECT_EQ(widgets(*gui), "root-dialog-ok-twice-other+cancel+");
  }
  {
    // A released tree is found while it lives, with or without callbacks.
    auto gui = load("<group id='root'><button id='b'/></group>");
    Fl_Widget* root = gui->release();
    EXPECT_EQ(gui->find("b"), root->as_group()->child(0));
    delete root;
    EXPECT_EQ(gui->find("b"), nullptr);
    EXPECT_EQ(widgets(*gui), "root-b-");
  }
  {
    // What follows a leaf root in the program's group goes with the group.
    auto host = std::make_unique<Fl_Group>(0, 0, 10, 10);
    host->end();
    Fl_Group::current(host.get());
    auto gui = load("<tbox id='leaf'><tgroup id='next'><tbox id='inside'/></tgroup></tbox>");
    Fl_Group::current(nullptr);
    ASSERT_NE(gui->find("inside"), nullptr);
    host.reset();
    EXPECT_EQ(gui->find("leaf"), nullptr);
    EXPECT_EQ(gui->find("inside"), nullptr);
  }
}

// An empty std::function or a null function of a callable kind was bound
// and threw std::bad_function_call (or called null) when the widget called
// back. They add nothing, as a null FLTK callback does: the name is unbound.
TEST(ProbeCallbacks, EmptyCallablesAddNothing) {
  std::function<void(Fl_Widget*)> emptyOfWidget;
  std::function<void()> emptyOfNothing;
  void (*nullOfNothing)() = nullptr;
  lodra::Callbacks callbacks;
  callbacks.add("a", emptyOfWidget)
      .add("b", emptyOfNothing)
      .add("c", nullOfNothing)
      .add("d", static_cast<lodra::Callbacks::Function>(nullptr));
  EXPECT_EQ(callbacks.size(), 0u);
  std::istringstream in(
      "<group>\n  <button id='a' callback='a'/>\n  <button id='b' callback='b'/>\n"
      "  <button id='c' callback='c'/>\n  <button id='d' callback='d'/>\n</group>");
  lodra::GUI gui(in, callbacks);
  EXPECT_EQ(errorText(gui),
            "2: no callback named \"a\"\n3: no callback named \"b\"\n"
            "4: no callback named \"c\"\n5: no callback named \"d\"\n");
  for (const char* id : {"a", "b", "c", "d"}) {
    EXPECT_EQ(gui.find(id)->callback(), Fl_Widget::default_callback) << id;
    EXPECT_NO_THROW(gui.find(id)->do_callback()) << id;
  }
  // A callable that is there is still added.
  int runs = 0;
  emptyOfNothing = [&runs] { ++runs; };
  callbacks.add("b", emptyOfNothing);
  EXPECT_TRUE(gui.bind(callbacks).size() == 3u);
  gui.find("b")->do_callback();
  EXPECT_EQ(runs, 1);
}

namespace {

struct Knob : Fl_Slider {
  Knob(int x, int y, int w, int h, const char* l) : Fl_Slider(x, y, w, h, l) {}
};

}  // namespace

// The setters a tag inherits treat its widget as their class: a plain box
// under "button" took `value` as a button's and wrote past its object. An
// element whose widget is not of the class an attribute needs ends the load
// with one error naming both; without such attributes it loads, and a widget
// of the class takes every inherited attribute.
TEST(ProbeCustomTags, AWidgetNotOfTheClassItsAttributesNeedIsRefused) {
  lodra::test::VocabularyGuard guard;
  ASSERT_EQ(lodra::defineLeaf<Fl_Box>("probeBoxButton", "button"), lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineContainer<Fl_Group>("probeGroupInput", "input"),
            lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Knob>("probeKnob", "(valuator)"), lodra::Definition::Defined);
  ASSERT_EQ(lodra::defineLeaf<Knob>("probeFineKnob", "probeKnob"), lodra::Definition::Defined);
  struct Case {
    const char *tag, *attributes, *cls, *attribute;
  };
  const Case cases[] = {
      {"probeBoxButton", "label='x' value='1'", "Fl_Button", "value"},
      {"probeBoxButton", "button.shortcut='Ctrl+Q'", "Fl_Button", "button.shortcut"},
      {"probeGroupInput", "secret='1'", "Fl_Input_", "secret"},
  };
  for (const Case& c : cases) {
    Fl_Group* current = Fl_Group::current();
    auto gui = load(std::string("<group>\n  <button id='b'/>\n  <") + c.tag + " " + c.attributes +
                    "/>\n</group>");
    EXPECT_EQ(errorText(*gui), "3: \"" + std::string(c.tag) +
                                   "\" could not be built: its widget is not an " + c.cls +
                                   ", which \"" + c.attribute + "\" needs\n");
    ASSERT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("b")->parent()->children(), 1);
    EXPECT_EQ(Fl_Group::current(), current);
  }
  // Attributes of other levels, and the program's own, need no class.
  ASSERT_EQ(lodra::defineAttribute("button", "probeMark", noop), lodra::Definition::Defined);
  auto gui = load("<probeBoxButton label='plain' color='1' probeMark='1' button.probeMark='2'/>");
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  gui = load("<probeFineKnob maximum='10' number='4' slider_size='3'/>");
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* knob = dynamic_cast<Knob*>(gui->root());
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->maximum(), 10);
  EXPECT_EQ(knob->value(), 4);
}

// A program started without an argument hands argv[1], a null pointer, to
// the constructor: that is a file that cannot be opened, not a crash.
TEST(ProbeLoading, ANullFileNameIsAFileThatCannotBeOpened) {
  const char* noName = nullptr;
  lodra::GUI plain(noName);
  lodra::GUI withOptions(noName, lodra::LoadOptions());
  for (const lodra::GUI* gui : {&plain, &withOptions}) {
    EXPECT_EQ(errorText(*gui), "1: no element found\n");
    ASSERT_EQ(gui->errors().size(), 1u);
    EXPECT_EQ(gui->errors()[0]->code(), 7);
    EXPECT_EQ(gui->root(), nullptr);
  }
  // A stream's text with no file name behind it loads as any stream does.
  std::istringstream in("<button id=\"b\"/>");
  lodra::GUI fromStream(in, noName);
  EXPECT_TRUE(fromStream.errors().empty());
  EXPECT_NE(fromStream.find("b"), nullptr);
}

// No text is no name: finding nothing, rather than reading through null.
TEST(ProbeLoading, ANullIdOrTagFindsNothing) {
  auto gui = load("<group id=\"g\"><button id=\"b\"/></group>");
  ASSERT_NE(gui->find("b"), nullptr);
  EXPECT_EQ(gui->find(nullptr), nullptr);
  EXPECT_EQ(lodra::findFactory(nullptr), nullptr);
  EXPECT_EQ(lodra::creatorFor(nullptr, gui.get()), nullptr);
}

// A style taken from a class that has no text (a button's, a group's) leaves
// the text size of a widget with text at its class's default, also when a 0
// asks for the default afterwards: FLTK 1.3 draws size 0 as no text at all.
TEST(ProbeStyles, AStyleWithoutTextKeepsTheTextSizeOfTheClass) {
  auto textsize = [](Fl_Widget* w) {
    if (auto* b = dynamic_cast<Fl_Browser*>(w)) return b->textsize();
    if (auto* i = dynamic_cast<Fl_Input_*>(w)) return i->textsize();
    if (auto* m = dynamic_cast<Fl_Menu_*>(w)) return m->textsize();
    ADD_FAILURE() << "no text size";
    return 0;
  };
  struct Case {
    const char* tag;
    const char* attributes;
  };
  for (Case c : {Case{"input", "style='button'"}, Case{"output", "style='group'"},
                 Case{"browser", "style='widget'"}, Case{"choice", "style='button' textsize='0'"},
                 Case{"intInput", "textsize='20' style='window'"}}) {
    auto plain = load(std::string("<") + c.tag + "/>");
    auto styled = load(std::string("<") + c.tag + " " + c.attributes + "/>");
    ASSERT_NE(styled->root(), nullptr) << c.tag;
    EXPECT_EQ(textsize(styled->root()), textsize(plain->root())) << c.tag << " " << c.attributes;
    EXPECT_GT(textsize(styled->root()), 0) << c.tag;
  }
}

namespace {

// Hands out its text, then fails the next read by throwing, as a stream
// buffer over a device that goes away does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("device gone"); }

 private:
  std::string text_;
};

}  // namespace

// A stream whose exceptions() mask makes a failed read throw (reading to the
// end sets failbit) loads like any other: no exception leaves the load, the
// parser and the document are released, and the next load works.
TEST(ProbeLoading, StreamsThatThrowWhenReadsFailLoadWithoutThrowing) {
  std::istringstream whole("<group id=\"g\"><button id=\"b\"/></group>");
  whole.exceptions(std::ios::failbit | std::ios::badbit);
  std::unique_ptr<lodra::GUI> gui;
  ASSERT_NO_THROW(gui = std::make_unique<lodra::GUI>(whole));
  EXPECT_EQ(errorText(*gui), "");
  EXPECT_NE(gui->find("b"), nullptr);

  std::istringstream empty("");
  empty.exceptions(std::ios::failbit);
  ASSERT_NO_THROW(empty >> *gui);
  EXPECT_EQ(errorText(*gui), "1: no element found\n");
  EXPECT_EQ(gui->root(), nullptr);

  // The first piece comes whole; the read after it throws, and what that
  // read had taken is lost with the exception.
  FailingBuffer cut("<group id=\"g\">\n<button id=\"b\"/>\n" + std::string(600, ' '));
  std::istream device(&cut);
  device.exceptions(std::ios::badbit);
  ASSERT_NO_THROW(device >> *gui);
  EXPECT_EQ(errorText(*gui), "3: no element found\n");
  EXPECT_NE(gui->find("b"), nullptr);
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

// Positions and sizes are any int a description writes; where lodra adds
// them up (a child's place in its container, a packed group's layout, a
// slider's track) the sum stops at the ends of X's range (-32768 to 32767,
// what a window can show) instead of overflowing into the opposite end.
TEST(ProbeGeometry, SumsOfPositionsAndSizesStopAtTheEndsOfXsRange) {
  auto far = load(
      "<group><group x='2147483647' y='-2147483648'><button id='b' x='100' y='-100'/></group>"
      "<packedGroup w='300' h='300' spacing='2147483647'>"
      "<button id='p1' h='10'/><button id='p2' h='10'/><button id='p3' h='10' vertical='1' w='5'/>"
      "</packedGroup></group>");
  Fl_Widget* b = far->find("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x(), 32767);
  EXPECT_EQ(b->y(), -32768);
  Fl_Widget* p1 = far->find("p1");
  Fl_Widget* p2 = far->find("p2");
  Fl_Widget* p3 = far->find("p3");
  ASSERT_TRUE(p1 && p2 && p3);
  EXPECT_EQ(p1->y(), 0);
  EXPECT_EQ(p2->y(), 32767);  // below the first child and the spacing
  EXPECT_GE(p3->x(), 0);

  // A slider with no room has no track: its knob fills it, whatever its
  // size in pixels.
  auto narrow = load("<slider w='-2147483648' h='20' slider_size='5'/>");
  auto* slider = dynamic_cast<Fl_Slider*>(narrow->root());
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->slider_size(), 1.0f);
}

// An item group that is not visible hides its whole level in a browser, as
// it hides its submenu in a menu: its items' lines too, however deep.
TEST(ProbeMenus, ABrowsersHiddenItemGroupHidesTheLinesInsideIt) {
  auto gui = load(
      "<browser><item label='a'/>"
      "<itemGroup label='g' visible='0'><item label='b'/><itemGroup label='h'><item label='c'/>"
      "</itemGroup></itemGroup><item label='d'/><item label='e' visible='0'/></browser>");
  auto* browser = dynamic_cast<Fl_Browser*>(gui->root());
  ASSERT_NE(browser, nullptr);
  std::string shown;
  for (int line = 1; line <= browser->size(); ++line)
    if (browser->visible(line)) shown += browser->text(line);
  EXPECT_EQ(browser->size(), 7);
  EXPECT_EQ(shown, "ad");
}

// Without a resizable child a packed group shrinks to what it stacks, in the
// direction it stacks them; children stacked both ways (across the top and
// along the side) keep its size, since each kind spans one of its sides.
TEST(ProbeGeometry, APackedGroupStackingBothWaysKeepsItsSize) {
  struct Case {
    const char* children;
    const char* expected;
  };
  const Case cases[] = {
      {"<widget label='a' h='25'/><widget label='v' w='30' vertical='1'/><widget label='c' "
       "h='25'/>",
       "- 10,10 200x300\n  a 10,10 200x25\n  v 10,40 30x270\n  c 45,40 165x25\n"},
      {"<widget label='v' w='30' vertical='1'/><widget label='u' w='20' vertical='1'/>",
       "- 10,10 55x300\n  v 10,10 30x300\n  u 45,10 20x300\n"},
      {"<widget label='a' h='25'/><widget label='b' h='20'/>",
       "- 10,10 200x50\n  a 10,10 200x25\n  b 10,40 200x20\n"},
  };
  for (const Case& c : cases) {
    auto gui = load(std::string("<window w='300' h='400'><packedGroup id='p' x='10' y='10' "
                                "w='200' h='300' spacing='5'>") +
                    c.children + "</packedGroup></window>");
    Fl_Widget* p = gui->find("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(lodra::test::tree(p), c.expected) << c.children;
  }
}
