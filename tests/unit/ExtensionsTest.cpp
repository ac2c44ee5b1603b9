// The extension attributes lodra adds for forms: the text each accepts, what
// it does to the widgets of real descriptions, that writing order does not
// matter, and that a text that does not convert leaves the widget as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "attributes/Extensions.h"
#include "catalogue/Extensions.h"
#include "factories/Extensions.h"
#include "support/TestTags.h"
#include "toolkit/Forms.h"
#include "toolkit/ImageFiles.h"

using lodra::test::errorText;
using lodra::test::load;
namespace tk = lodra::toolkit;

namespace {

const std::string kImages = LODRA_TEST_DATA "/images/";

}  // namespace

TEST(FormValues, Numbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"42", true, 42},  {" -2.5 ", true, -2.5}, {"+7", true, 7},    {"1e3", true, 1000},
      {".5", true, 0.5}, {"0", true, 0},         {"", false, 0},     {"  ", false, 0},
      {"abc", false, 0}, {"12px", false, 0},     {"0x10", false, 0}, {"inf", false, 0},
      {"nan", false, 0}, {"1e999", false, 0},    {"--1", false, 0},  {"+-1", false, 0},
      {"1 2", false, 0}, {"1,5", false, 0},      {"++1", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(lodra::parseNumber(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -99) << '"' << c.text << '"';
  }
}

TEST(FormValues, Flags) {
  for (const char* on : {"1", "01", " +1 ", "001"}) {
    bool f = false;
    EXPECT_TRUE(lodra::parseFlag(on, f) && f) << on;
  }
  for (const char* off : {"0", "-0", " 00 "}) {
    bool f = true;
    EXPECT_TRUE(lodra::parseFlag(off, f) && !f) << off;
  }
  for (const char* bad : {"", "2", "-1", "yes", "true", "1.9", "1 1", "+"}) {
    bool f = false;
    EXPECT_FALSE(lodra::parseFlag(bad, f)) << bad;
  }
}

TEST(FormValues, Alignments) {
  struct Case {
    const char* text;
    bool ok;
    Fl_Align value;
  };
  const Case cases[] = {
      {"left", true, FL_ALIGN_LEFT},
      {"left|inside", true, FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
      {" Top | LEFT ", true, FL_ALIGN_TOP_LEFT},
      {"centre", true, FL_ALIGN_CENTER},
      {"center|wrap|clip", true, FL_ALIGN_WRAP | FL_ALIGN_CLIP},
      {"FL_ALIGN_RIGHT|fl_align_bottom", true, FL_ALIGN_BOTTOM_RIGHT},
      {"left_top", true, FL_ALIGN_LEFT_TOP},
      {"bottom_right|inside", true, FL_ALIGN_BOTTOM_RIGHT | FL_ALIGN_INSIDE},
      {"image_backdrop", true, FL_ALIGN_IMAGE_BACKDROP},
      {"text_next_to_image", true, FL_ALIGN_TEXT_NEXT_TO_IMAGE},
      {"", false, 0},
      {"left|", false, 0},
      {"|left", false, 0},
      {"left inside", false, 0},
      {"left,right", false, 0},
      {"up", false, 0},
      {"4", false, 0},
  };
  for (const Case& c : cases) {
    Fl_Align a = 999;
    EXPECT_EQ(lodra::parseAlign(c.text, a), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(a, c.ok ? c.value : 999u) << '"' << c.text << '"';
  }
}

TEST(FormValues, Shortcuts) {
  struct Case {
    const char* text;
    bool ok;
    int key;
  };
  const Case cases[] = {
      {"Ctrl+Q", true, FL_CTRL | 'q'},
      {"ctrl+q", true, FL_CTRL | 'q'},
      {" CONTROL + Q ", true, FL_CTRL | 'q'},
      {"Alt+F4", true, FL_ALT | (FL_F + 4)},
      {"Shift+Ctrl+S", true, FL_SHIFT | FL_CTRL | 's'},
      {"F1", true, FL_F + 1},
      {"f35", true, FL_F + 35},
      {"Escape", true, FL_Escape},
      {"esc", true, FL_Escape},
      {"Ctrl++", true, FL_CTRL | '+'},
      {"+", true, '+'},
      {"a", true, 'a'},
      {"Ctrl+1", true, FL_CTRL | '1'},
      {"Meta+Delete", true, FL_META | FL_Delete},
      {"Shift+PageDown", true, FL_SHIFT | FL_Page_Down},
      {"Ctrl+Space", true, FL_CTRL | ' '},
      {"Alt+\xc3\xa9", true, FL_ALT | 0xe9},
      {"none", true, 0},
      {"", false, 0},
      {"Ctrl", false, 0},
      {"Ctrl+", false, 0},
      {"+Q", false, 0},
      {"Ctrl++Q", false, 0},
      {"Hyper+Q", false, 0},
      {"Ctrl+QQ", false, 0},
      {"F0", false, 0},
      {"F36", false, 0},
      {"Ctrl+\xe9", false, 0},
      {"Ctrl+\xf0\x9f\x98\x80", false, 0},  // beyond the 16 bits of an FLTK key
      {"Ctrl+\xe4\xb8\xad", true, FL_CTRL | 0x4e2d},
      {"Ctrl+\xef\xbc\x88", false, 0},  // U+FF08 is FLTK's code for BackSpace
      {"\xef\xb8\x80", false, 0},       // U+FE00, where FLTK's key codes begin
      {"Ctrl+\t", false, 0},
  };
  for (const Case& c : cases) {
    int key = -1;
    EXPECT_EQ(lodra::parseShortcut(c.text, key), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(key, c.ok ? c.key : -1) << '"' << c.text << '"';
  }
}

// Every valuator element takes the range, the step and the number under
// their short and qualified names, while "value" keeps the format's meaning.
TEST(Extensions, ValuatorsTakeRangeStepAndNumber) {
  for (const char* tag : {"adjuster", "dial", "fillDial", "lineDial", "slider", "fillSlider",
                          "scrollbar", "valueSlider", "thumbWheel", "valueInput", "valueOutput"}) {
    SCOPED_TRACE(tag);
    auto gui = load(std::string("<") + tag +
                    " minimum='-10' valuator.maximum='90' step='5' number='25' value='1'/>");
    auto* v = dynamic_cast<Fl_Valuator*>(gui->root());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->minimum(), -10);
    EXPECT_EQ(v->maximum(), 90);
    EXPECT_EQ(v->step(), 5);
    EXPECT_EQ(v->value(), 25);
    gui = load(std::string("<") + tag + " valuator.number='0.25' valuator.minimum='0.5'/>");
    EXPECT_EQ(static_cast<Fl_Valuator*>(gui->root())->value(), 0.25);
  }
  // None of the names reaches classes without a range.
  auto* button = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("button"));
  for (const char* name : {"minimum", "maximum", "step", "number", "valuator.number"})
    EXPECT_EQ(button->findSetter(name), nullptr) << name;
}

// The number is kept as written, outside the range too, so every order of
// writing gives the same valuator; texts that do not convert change nothing.
TEST(Extensions, ValuatorResultDoesNotDependOnOrderAndBadTextsChangeNothing) {
  const std::vector<std::string> orders = {
      "number='150' minimum='0' maximum='100'", "minimum='0' maximum='100' number='150'",
      "maximum='100' number='150' minimum='0'", "number='-3' valuator.number='150' maximum='100'"};
  for (const std::string& attributes : orders) {
    SCOPED_TRACE(attributes);
    auto gui = load("<slider " + attributes + "/>");
    auto* v = dynamic_cast<Fl_Valuator*>(gui->root());
    ASSERT_NE(v, nullptr) << errorText(*gui);
    EXPECT_EQ(v->minimum(), 0);
    EXPECT_EQ(v->maximum(), 100);
    EXPECT_EQ(v->value(), 150);
  }
  auto gui = load(
      "<valueInput minimum='1' maximum='9' step='2' number='3' valuator.minimum='low' "
      "valuator.maximum='' valuator.step='1/2' valuator.number='3px'/>");
  auto* v = static_cast<Fl_Valuator*>(gui->root());
  EXPECT_EQ(v->minimum(), 1);
  EXPECT_EQ(v->maximum(), 9);
  EXPECT_EQ(v->step(), 2);
  EXPECT_EQ(v->value(), 3);
  EXPECT_TRUE(gui->errors().empty());
  // Numbers FLTK 1.3 could not write into its value widgets' buffers (a
  // stack overrun when drawn) are refused; 10^15 is the largest taken.
  gui = load(
      "<valueOutput minimum='-1e15' maximum='1e15' step='1' number='1e15' "
      "valuator.minimum='-1e16' valuator.maximum='1e300' valuator.step='1e300' "
      "valuator.number='-1e300'/>");
  v = static_cast<Fl_Valuator*>(gui->root());
  EXPECT_EQ(v->minimum(), -1e15);
  EXPECT_EQ(v->maximum(), 1e15);
  EXPECT_EQ(v->step(), 1);
  EXPECT_EQ(v->value(), 1e15);
  char text[128];
  EXPECT_LT(v->format(text), 128);
}

TEST(Extensions, AlignAndBoxOnEveryElement) {
  auto gui = load(
      "<tgroup>\n"
      "  <widget id='a' align='left|inside' box='round_up'/>\n"
      "  <button id='b' widget.align='bottom_right' widget.box='FL_ENGRAVED_BOX'/>\n"
      "  <slider id='c' align='top' box='up_box'/>\n"
      "  <widget id='d' align='sideways' box='nosuchbox'/>\n"
      "  <widget id='e' box='flat' style='widget'/>\n"
      "  <widget id='f' style='button' box='none'/>\n"
      "</tgroup>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_EQ(gui->find("a")->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  EXPECT_EQ(gui->find("a")->box(), FL_ROUND_UP_BOX);
  EXPECT_EQ(gui->find("b")->align(), FL_ALIGN_BOTTOM_RIGHT);
  EXPECT_EQ(gui->find("b")->box(), FL_ENGRAVED_BOX);
  EXPECT_EQ(gui->find("c")->align(), FL_ALIGN_TOP);
  EXPECT_EQ(gui->find("c")->box(), FL_UP_BOX);
  // Unknown words leave the plain widget's own centred label and sunken box.
  EXPECT_EQ(gui->find("d")->align(), FL_ALIGN_CENTER);
  EXPECT_EQ(gui->find("d")->box(), FL_DOWN_BOX);
  // A style written after a box drops it, as it drops colours.
  EXPECT_EQ(gui->find("e")->box(), FL_DOWN_BOX);
  EXPECT_EQ(gui->find("f")->box(), FL_NO_BOX);
}

TEST(Extensions, ShortcutsOnButtonsInputsAndMenuEntries) {
  auto gui = load(
      "<tgroup>\n"
      "  <button id='b' shortcut='Ctrl+Q'/>\n"
      "  <checkButton id='c' button.shortcut='alt+c' shortcut='Hyper+X'/>\n"
      "  <input id='i' shortcut='Alt+N'/>\n"
      "  <valueInput id='v' valueInput.shortcut='F2'/>\n"
      "  <menuBar id='m'>\n"
      "    <itemGroup label='File' shortcut='Alt+F'>\n"
      "      <item label='Save' shortcut='Shift+Ctrl+S'/>\n"
      "      <item label='Quit' item.shortcut='ctrl+q'/>\n"
      "      <item label='Plain' shortcut='nonsense'/>\n"
      "    </itemGroup>\n"
      "  </menuBar>\n"
      "</tgroup>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_EQ(static_cast<Fl_Button*>(gui->find("b"))->shortcut(), FL_CTRL | 'q');
  EXPECT_EQ(static_cast<Fl_Button*>(gui->find("c"))->shortcut(), FL_ALT | 'c');
  EXPECT_EQ(static_cast<Fl_Input*>(gui->find("i"))->shortcut(), FL_ALT | 'n');
  EXPECT_EQ(static_cast<Fl_Value_Input*>(gui->find("v"))->shortcut(), FL_F + 2);
  auto* menu = static_cast<Fl_Menu_*>(gui->find("m"));
  ASSERT_NE(menu->find_item("File/Save"), nullptr);
  EXPECT_EQ(menu->find_item("File")->shortcut(), FL_ALT | 'f');
  EXPECT_EQ(menu->find_item("File/Save")->shortcut(), FL_SHIFT | FL_CTRL | 's');
  EXPECT_EQ(menu->find_item("File/Quit")->shortcut(), FL_CTRL | 'q');
  EXPECT_EQ(menu->find_item("File/Plain")->shortcut(), 0);
  // Not on classes without a key: a plain widget or a slider.
  for (const char* tag : {"widget", "slider", "choice"}) {
    auto* f = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag));
    EXPECT_EQ(f->findSetter("shortcut"), nullptr) << tag;
  }
}

TEST(Extensions, SecretInputShowsDotsAndKeepsReadOnlyAndKind) {
  auto gui = load(
      "<tgroup>\n"
      "  <input id='password' secret='1'/>\n"
      "  <output id='out' input.secret='1'/>\n"
      "  <intInput id='pin' secret='1' input.secret='0'/>\n"
      "  <input id='bad' secret='yes'/>\n"
      "</tgroup>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_EQ(gui->find("password")->type(), FL_SECRET_INPUT);
  EXPECT_EQ(gui->find("out")->type(), FL_SECRET_INPUT | FL_INPUT_READONLY);
  EXPECT_EQ(gui->find("pin")->type(), FL_INT_INPUT);
  EXPECT_EQ(gui->find("bad")->type(), FL_NORMAL_INPUT);
  auto* button = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("button"));
  EXPECT_EQ(button->findSetter("secret"), nullptr);
}

// A relative file name is read from the description's folder; the images are
// shared, and the document gives back its references when it is cleared.
TEST(FormImages, FilesBesideTheDescriptionAreReadAndReleasedWithTheDocument) {
  std::size_t before = tk::imageFilesHeld();
  {
    lodra::GUI gui((kImages + "images.xml").c_str());
    ASSERT_TRUE(gui.errors().empty()) << errorText(gui);
    Fl_Image* png = gui.find("png")->image();
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w(), 12);
    EXPECT_EQ(gui.find("again")->image(), png);  // one shared image
    ASSERT_NE(gui.find("xpm")->image(), nullptr);
    EXPECT_EQ(gui.find("xpm")->image()->h(), 12);
    // A later file replaces the first, which is let go.
    EXPECT_EQ(gui.find("replaced")->image(), gui.find("xpm")->image());
    EXPECT_FALSE(tk::imageFileUnreadable(gui.find("png")));
    EXPECT_EQ(tk::imageFilesHeld(), before + 2);
    gui.clear();
    EXPECT_EQ(tk::imageFilesHeld(), before);
  }
  // From a stream, names are relative to the working directory.
  auto gui = load("<widget image_file='blue.png'/>");
  if (access("blue.png", F_OK) != 0) {
    EXPECT_EQ(gui->root()->image(), nullptr);
    EXPECT_TRUE(tk::imageFileUnreadable(gui->root()));
  }
  gui = load("<widget widget.image_file='" + kImages + "blue.png'/>");
  EXPECT_NE(gui->root()->image(), nullptr);
  // The text of a file read by the program itself: names are relative to that
  // file's folder, which is not opened.
  std::istringstream text("<widget image_file='blue.png'/>");
  gui = std::make_unique<lodra::GUI>(text, (kImages + "unsaved.xml").c_str());
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_NE(gui->root()->image(), nullptr);
  gui.reset();
  EXPECT_EQ(tk::imageFilesHeld(), before);
}

// A file that cannot be read is no error of the load: the widget shows no
// image, and the layer can tell. A pipe is never opened (it could block).
TEST(FormImages, UnreadableFilesLeaveNoImage) {
  char dir[] = "/tmp/lodra-images-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string fifo = std::string(dir) + "/pipe.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name :
       {kImages + "missing.png", kImages + "not-an-image.png", kImages, fifo, std::string()}) {
    SCOPED_TRACE(name);
    auto gui = load("<widget image='->' image_file='" + name + "'/>");
    EXPECT_TRUE(gui->errors().empty());
    EXPECT_EQ(gui->root()->image(), nullptr);
    EXPECT_TRUE(tk::imageFileUnreadable(gui->root()));
  }
  unlink(fifo.c_str());
  rmdir(dir);
  // A symbol written after a file replaces its image.
  auto gui = load("<widget image_file='" + kImages + "blue.png' image='->'/>");
  ASSERT_NE(gui->root()->image(), nullptr);
  EXPECT_EQ(gui->root()->image()->w(), gui->root()->labelsize());
}

// FLTK 1.3 sizes a decoded image's buffer in int: a small file declaring a
// huge image (65536 x 65537 wraps around to 64 KB) had its rows written past
// the buffer's end. Such files leave no image, in every format FLTK reads;
// the widest image allowed is read.
TEST(FormImages, FilesDeclaringHugeImagesLeaveNoImage) {
  for (const char* name : {"wrapped.png", "screen.gif", "frame.gif", "huge.bmp", "huge.jpg",
                           "huge.pgm", "huge.xbm", "huge.xpm"}) {
    SCOPED_TRACE(name);
    auto gui = load(std::string("<widget image_file='") + kImages + "oversized/" + name + "'/>");
    EXPECT_TRUE(gui->errors().empty());
    EXPECT_EQ(gui->root()->image(), nullptr);
    EXPECT_TRUE(tk::imageFileUnreadable(gui->root()));
  }
  auto gui = load("<widget image_file='" + kImages + "wide.png'/>");
  ASSERT_NE(gui->root()->image(), nullptr);
  EXPECT_EQ(gui->root()->image()->w(), 32767);
  EXPECT_EQ(gui->root()->image()->h(), 1);
}

// Extensions only give meaning to names that no table of the format has, and
// stay out of those tables.
TEST(Extensions, ExtensionNamesAreUnknownToEveryTableOfTheFormat) {
  std::set<const lodra::HierarhyWidgetFactory*> factories;
  for (const auto& entry : lodra::tagRegistry())
    if (!lodra::extensionTags().count(entry.first))  // tags beyond the format's
      for (auto* f = dynamic_cast<const lodra::HierarhyWidgetFactory*>(entry.second); f;
           f = f->parent())
        factories.insert(f);
  std::set<std::string> extensions, format;
  for (const auto* f : factories) {
    for (const auto& a : f->attributes())
      format.insert(a.first);
    if (const lodra::AttributeTable* t = lodra::extensionAttributes(*f))
      for (const auto& a : *t)
        extensions.insert(a.first);
  }
  // "shortcut" serves five classes; the notes for translators; "radio" is
  // every button's and an item's; callback, when; "down_box" serves buttons
  // and four menus; "nice" the sliders, "fill" the value slider; "toggle" an
  // item's; a child's place in its layout (fixed, row, col, rowspan, colspan,
  // cell_align); the windows' dialog settings.
  EXPECT_EQ(extensions.size(), 67u);
  for (const std::string& name : extensions)
    EXPECT_EQ(format.count(name), 0u) << name;
}
