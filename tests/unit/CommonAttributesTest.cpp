// The attributes every element accepts, loaded from descriptions of "widget"
// elements and checked on the FLTK 1.3 widgets they build.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Widget.H>

#include <lodra/Factory.h>
#include <lodra/GUI.h>

#include "catalogue/Styles.h"
#include "support/TestTags.h"
#include "toolkit/Appearance.h"
#include "toolkit/Finders.h"
#include "toolkit/Flags.h"
#include "toolkit/Geometry.h"
#include "toolkit/WidgetState.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::tree;
namespace tk = lodra::toolkit;

namespace {

// One "widget" element with the given attributes, and its document.
struct One {
  // Members are initialised in declaration order, so gui must stay ahead of w: root() is read from
  // the document that has just been loaded. An empty attribute string is fine and gives a bare
  // widget.
  explicit One(const std::string& attributes)
      : gui(load("<widget " + attributes + "/>")), w(gui->root()) {}
  std::unique_ptr<lodra::GUI> gui;
  // Points into the document held by gui, so it may be used only while this One exists.
  Fl_Widget* w;
};

// A fresh plain widget, to compare with.
const tk::Defaults& plain() {
  // Static, so the widget behind the returned reference is built on the first call and is still
  // there after it. A local One would take its document with it on return.
  static One fresh("");
  return tk::extended(fresh.w)->defaults();
}

}  // namespace

// Compares setter pointers in the factory's table and builds no widget, so it proves that two
// names share one setter but not what the setter does.
TEST(CommonAttributes, EveryAttributeHasItsQualifiedAndShortNameOnTheSameSetter) {
  // Qualified name first, short name second. The four geometry rows are qualified with
  // "rectangle", the rest with "widget".
  const char* const rows[][2] = {
      {"rectangle.x", "x"},
      {"rectangle.y", "y"},
      {"rectangle.w", "w"},
      {"rectangle.h", "h"},
      {"widget.activate", "activate"},
      {"widget.changed", "changed"},
      {"widget.click_to_focus", "click_to_focus"},
      {"widget.output", "output"},
      {"widget.selected", "selected"},
      {"widget.tab_to_focus", "tab_to_focus"},
      {"widget.value", "value"},
      {"widget.visible", "visible"},
      {"widget.style", "style"},
      {"widget.image", "image"},
      {"widget.tooltip", "tooltip"},
      {"widget.labelfont", "labelfont"},
      {"widget.textfont", "textfont"},
      {"widget.labeltype", "labeltype"},
      {"widget.color", "color"},
      {"widget.textcolor", "textcolor"},
      {"widget.selection_color", "selection_color"},
      {"widget.selection_textcolor", "selection_textcolor"},
      {"widget.buttoncolor", "buttoncolor"},
      {"widget.labelcolor", "labelcolor"},
      {"widget.highlight_color", "highlight_color"},
      {"widget.highlight_textcolor", "highlight_textcolor"},
      {"widget.labelsize", "labelsize"},
      {"widget.textsize", "textsize"},
      {"widget.leading", "leading"},
      {"widget.scrollbar_width", "scrollbar_width"},
      {"widget.vertical", "vertical"},
      {"widget.horizontal", "horizontal"},
      {"widget.label", "label"},
  };
  // The cast gives null both for an unregistered tag and for a factory of another class, so the
  // assertion has to come before the first use.
  auto* factory = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory("widget"));
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->parent(), nullptr);
  // 33 rows with two names each make 66. The exact size means that a name added to the table
  // without a row here fails the test.
  EXPECT_EQ(factory->attributes().size(), 66u);
  for (const auto& row : rows) {
    // The null check matters because two failed lookups would compare equal on the next line.
    lodra::AttributeSetter q = factory->findSetter(row[0]);
    EXPECT_NE(q, nullptr) << row[0];
    EXPECT_EQ(q, factory->findSetter(row[1])) << row[1];
  }
  // The geometry has no "widget." names; setters of different rows differ.
  EXPECT_EQ(factory->findSetter("widget.x"), nullptr);
  // These two act on the same state with opposite meaning, so a mix-up of their setters would be
  // easy to miss.
  EXPECT_NE(factory->findSetter("vertical"), factory->findSetter("horizontal"));
  EXPECT_NE(factory->findSetter("color"), factory->findSetter("labelcolor"));
}

// A description counts x and y from the enclosing container, while FLTK counts them from the
// enclosing window. The load has to add up the offsets of the groups in between.
TEST(Geometry, NestedWidgetsArePlacedRelativeToTheirContainer) {
  auto gui = load(
      "<twindow x='100' y='200' w='300' h='200'>\n"
      "  <widget x='1' y='2' w='30' h='40'/>\n"
      "  <tgroup x='10' y='10' w='100' h='100'>\n"
      "    <widget id='a' x='5' y='5' w='20' h='20'/>\n"
      "    <tgroup x='20' y='30' w='50' h='50'>\n"
      "      <widget id='b' rectangle.x='1' rectangle.y='2' rectangle.w='3' rectangle.h='4'/>\n"
      "    </tgroup>\n"
      "  </tgroup>\n"
      "</twindow>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  // For "b", x is 10 + 20 + 1 = 31 and y is 10 + 30 + 2 = 42. The window's own 100,200 is not
  // added, since positions start again at a window's corner.
  EXPECT_EQ(tree(gui->root()),
            "- 100,200 300x200\n"
            "  - 1,2 30x40\n"
            "  - 10,10 100x100\n"
            "    - 15,15 20x20\n"
            "    - 30,40 50x50\n"
            "      - 31,42 3x4\n");
  // The way back: 31 less the inner group's 30 gives the 1 that was written, and for "a" 15 less
  // 10 gives 5.
  EXPECT_EQ(tk::relativeX(gui->find("b")), 1);
  EXPECT_EQ(tk::relativeY(gui->find("b")), 2);
  EXPECT_EQ(tk::relativeY(gui->find("a")), 5);
}

TEST(Geometry, ValuesAreConvertedAsIntegersAndStoredAsGiven) {
  struct Case {
    const char* attributes;
    const char* expected;
  };
  // A number is read up to the first character that does not fit: "10.7" gives 10, "12px" gives 12
  // and "0x10" gives 0. Leading blanks are skipped, text without digits gives 0, and negative
  // sizes are stored unchanged.
  const Case cases[] = {
      {"x='10.7' y='-3' w='-20' h='0'", "- 10,-3 -20x0\n"},
      {"x='5' rectangle.x='7'", "- 7,0 0x0\n"},  // both names, the later wins
      {"x='0x10' y='12px' w=' 42' h='abc'", "- 0,12 42x0\n"},
      {"widget.x='5' widget.w='9' X='4'", "- 0,0 0x0\n"},  // not names of the table
  };
  for (const Case& c : cases) {
    One one(c.attributes);
    EXPECT_EQ(tree(one.w), c.expected) << c.attributes;
    EXPECT_TRUE(one.gui->errors().empty()) << c.attributes;
  }
}

// Sorting forgets the order of the children but keeps duplicates. The indentation stays in each
// line, so a widget at another depth still shows up as a difference.
std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The load gathers a run of geometry attributes into one resize. Whatever
// the order and whatever stands between them, the widget must end as the
// setters applied one by one leave it: compared with a twin built without
// attributes and given the same ones through setAttribute, one at a time.
TEST(Geometry, GatheredIntoOneResizeEndsAsTheSettersOneByOne) {
  // Plain widgets, a valuator and several containers, because a class may do more on a resize than
  // store four numbers.
  const char* const tags[] = {"widget",      "slider",  "scrollGroup",
                              "packedGroup", "browser", "window"};
  // Covers a full run forwards and backwards, runs interrupted by a label or a slider size, a
  // short name overridden by its qualified one, incomplete geometry, and no geometry at all.
  const std::vector<std::vector<std::pair<const char*, const char*>>> orders = {
      {{"x", "3"}, {"y", "4"}, {"w", "50"}, {"h", "20"}},
      {{"h", "20"}, {"w", "50"}, {"y", "4"}, {"x", "3"}},
      {{"w", "50"}, {"label", "L"}, {"x", "3"}, {"h", "20"}, {"y", "4"}},
      {{"y", "4"}, {"w", "90"}, {"slider_size", "7"}, {"x", "3"}, {"h", "30"}},
      {{"x", "3"}, {"rectangle.x", "9"}, {"h", "20"}, {"rectangle.w", "60"}},
      {{"label", "only"}},
      {},
  };
  for (const char* tag : tags) {
    auto* factory = dynamic_cast<lodra::HierarhyWidgetFactory*>(lodra::findFactory(tag));
    ASSERT_NE(factory, nullptr) << tag;
    for (const auto& order : orders) {
      std::string attributes;
      for (const auto& a : order)
        attributes += std::string(" ") + a.first + "='" + a.second + "'";
      // The surrounding group sits at 10,20 so that positions need an offset: x='3' must end as
      // 13. At 0,0 a forgotten offset would go unnoticed.
      auto inGroup = [&](const std::string& element) {
        return load("<group x='10' y='20' w='200' h='200'>\n  <" + element + "/>\n</group>");
      };
      auto gathered = inGroup(std::string(tag) + " id='t'" + attributes);
      auto oneByOne = inGroup(std::string(tag) + " id='t'");
      Fl_Widget* t = oneByOne->find("t");
      ASSERT_NE(t, nullptr) << tag;
      // Attributes go in one at a time and in the written order, since a later one may override an
      // earlier one. The creator argument is null, so the lists above can hold only attributes
      // that work without one.
      for (const auto& a : order)
        factory->setAttribute(t, a.first, a.second, nullptr);
      // Sorted: the twin's attributes come after its end tag, where a
      // container may have put its own children in another order.
      EXPECT_EQ(sortedLines(tree(gathered->find("t"))), sortedLines(tree(t)))
          << "<" << tag << attributes << ">";
      // The tree text shows labels and geometry only, so the slider size is compared separately.
      // The static cast on the twin is valid because both come from the same tag.
      if (auto* s = dynamic_cast<Fl_Slider*>(gathered->find("t"))) {
        EXPECT_EQ(s->slider_size(), static_cast<Fl_Slider*>(t)->slider_size()) << attributes;
      }
    }
  }
}

// One text goes through three colour attributes at once, because each falls back to a default of
// its own.
TEST(Colours, DecimalValuesAndZeroAsNotSet) {
  struct Case {
    const char* text;
    Fl_Color expected;  // 0: the default
  };
  // FLTK packs red, green and blue into the upper three bytes and a colour map index into the
  // lowest. 4278190080 is 0xFF000000, full red with index 0, while 88 has only the index byte.
  const Case cases[] = {
      {"4278190080", 0xFF000000},  // pure red
      {"88", FL_RED},              // an index of the colour map
      {"0xFF000000", 0},           // reads as 0
      {"0", 0},
      {"-5", 0},  // does not convert
      {"red", 0},
      {"4294967296", 0},  // beyond unsigned int
      {" 255 ", FL_WHITE},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    One one("color='" + t + "' labelcolor='" + t + "' selection_color='" + t + "'");
    const tk::Defaults& d = plain();
    // A 0 in the table is a marker and not the expected colour: it selects the matching default of
    // the plain widget.
    EXPECT_EQ(one.w->color(), c.expected ? c.expected : d.color) << t;
    EXPECT_EQ(one.w->labelcolor(), c.expected ? c.expected : d.labelcolor) << t;
    EXPECT_EQ(one.w->selection_color(), c.expected ? c.expected : d.selectionColor) << t;
    EXPECT_TRUE(one.gui->errors().empty());
  }
  // The plain widget's own default, never black.
  EXPECT_EQ(plain().color, FL_WHITE);
  // 0 after a colour brings the default back, whichever name either uses.
  One back("color='88' widget.color='0' labelcolor='4278190080' widget.labelcolor='0x1'");
  EXPECT_EQ(back.w->color(), FL_WHITE);
  EXPECT_EQ(back.w->labelcolor(), plain().labelcolor);
}

TEST(Colours, ValuesFltk13HasNoHomeForAreKeptByTheLayer) {
  One one(
      "textcolor='88' selection_textcolor='4278190080' buttoncolor='56' highlight_color='3' "
      "widget.highlight_textcolor='4'");
  EXPECT_EQ(tk::textcolor(one.w), FL_RED);
  EXPECT_EQ(tk::selectionTextcolor(one.w), 0xFF000000u);
  EXPECT_EQ(tk::buttoncolor(one.w), FL_BLACK);
  EXPECT_EQ(tk::highlightColor(one.w), 3u);
  EXPECT_EQ(tk::highlightTextcolor(one.w), 4u);
  // Unlike the colours above, a reset highlight colour reads back as 0 itself.
  One zero("highlight_color='3' widget.highlight_color='0'");
  EXPECT_EQ(tk::highlightColor(zero.w), 0u);
}

TEST(Sizes, FloatsAreKeptAndZeroIsNotSet) {
  // FLTK 1.3 holds font sizes as integers, so its own getter gives 12 for 12.5. The toolkit getter
  // must return the fraction.
  One one("labelsize='12.5' textsize='9.25' leading='2.5'");
  EXPECT_EQ(one.w->labelsize(), 12);
  EXPECT_FLOAT_EQ(tk::labelsize(one.w), 12.5f);
  EXPECT_FLOAT_EQ(tk::textsize(one.w), 9.25f);
  EXPECT_FLOAT_EQ(tk::leading(one.w), 2.5f);

  One zero("labelsize='30' widget.labelsize='0'");
  EXPECT_EQ(zero.w->labelsize(), FL_NORMAL_SIZE);  // never zero-sized text
  EXPECT_FLOAT_EQ(tk::labelsize(zero.w), FL_NORMAL_SIZE);
  // "big" is no number and 1e999 lies beyond the range of a float. Both end as not set: the normal
  // size for the label, 0 for the leading.
  One bad("labelsize='big' leading='1e999'");
  EXPECT_EQ(bad.w->labelsize(), FL_NORMAL_SIZE);
  EXPECT_FLOAT_EQ(tk::leading(bad.w), 0);
  // FLTK 1.3 cannot draw fonts of some thousand pixels (X errors, hundreds
  // of megabytes, an exit), and draw big ones slowly: 128 is used, and the
  // value as written stays readable.
  One huge("labelsize='1e30' textsize='65536'");
  // Two values for one attribute: the widget gets the limited size that is drawn, the toolkit
  // getter keeps what was written.
  EXPECT_EQ(huge.w->labelsize(), 128);
  EXPECT_FLOAT_EQ(tk::labelsize(huge.w), 1e30f);
  EXPECT_FLOAT_EQ(tk::textsize(huge.w), 65536);
}

TEST(Sizes, ScrollbarWidthKeepsTheLowEightBits) {
  // 300 is 256 + 44, so 44 remains. The temporary One lives until the end of the full expression,
  // long enough for its widget to be read.
  EXPECT_EQ(tk::scrollbarWidth(One("scrollbar_width='300'").w), 44);
  EXPECT_EQ(tk::scrollbarWidth(One("widget.scrollbar_width='15'").w), 15);
  // The low eight bits of -1 would be 255. The result 0 shows that a negative text fails to
  // convert before any bits are cut.
  EXPECT_EQ(tk::scrollbarWidth(One("scrollbar_width='-1'").w), 0);
}

TEST(Fonts, NamesWithBoldAndItalicAndUnknownNamesChangeNothing) {
  struct Case {
    const char* name;
    Fl_Font expected;
  };
  // Each case starts from courier bold, so that value in the second column means the name was
  // ignored. "italic bold" is ignored too, as it names no family.
  const Case cases[] = {
      {"helvetica", FL_HELVETICA},       {"Helvetica Bold Italic", FL_HELVETICA_BOLD_ITALIC},
      {"times italic", FL_TIMES_ITALIC}, {"no such font", FL_COURIER_BOLD},  // unchanged
      {"italic bold", FL_COURIER_BOLD},  {"", FL_COURIER_BOLD},
  };
  for (const Case& c : cases) {
    std::string n = c.name;
    // A plain widget has no text font in FLTK 1.3: the layer keeps it.
    One one("widget.labelfont='courier bold' labelfont='" + n +
            "' widget.textfont='courier bold' textfont='" + n + "'");
    EXPECT_EQ(one.w->labelfont(), c.expected) << n;
    EXPECT_EQ(tk::textfont(one.w), c.expected) << n;
    EXPECT_TRUE(one.gui->errors().empty());
  }
}

// Differs from the fonts: there an unknown name leaves the earlier value, here it replaces it with
// the normal label type.
TEST(LabelTypes, NamesIgnoreCaseAndAnUnknownNameGivesTheDefault) {
  struct Case {
    const char* attributes;
    Fl_Labeltype expected;
  };
  // The pairs set a type first and then an unknown or empty name, which tells a reset from an
  // attribute that was merely skipped.
  const Case cases[] = {
      {"labeltype='none'", FL_NO_LABEL},
      {"labeltype='Shadow'", _FL_SHADOW_LABEL},
      {"widget.labeltype='ENGRAVED'", _FL_ENGRAVED_LABEL},
      {"labeltype='embossed'", _FL_EMBOSSED_LABEL},
      {"labeltype='symbol'", FL_NORMAL_LABEL},
      {"labeltype='shadow' widget.labeltype='bogus'", FL_NORMAL_LABEL},  // undone
      {"labeltype='none' widget.labeltype=''", FL_NORMAL_LABEL},
      {"labeltype='multi'", FL_NORMAL_LABEL},  // FLTK 1.3's, reads the label as data
  };
  for (const Case& c : cases) {
    One one(c.attributes);
    EXPECT_EQ(one.w->labeltype(), c.expected) << c.attributes;
  }
}

TEST(Flags, EachFlagAndTheRulesBetweenThem) {
  struct Case {
    const char* attributes;
    // A plain function pointer, so the lambdas below must stay without captures to convert to it.
    bool (*read)(Fl_Widget*);
    bool expected;
  };
  auto active = [](Fl_Widget* w) { return w->active() != 0; };
  auto changed = [](Fl_Widget* w) { return w->changed() != 0; };
  auto output = [](Fl_Widget* w) { return w->output() != 0; };
  auto visible = [](Fl_Widget* w) { return w->visible() != 0; };
  auto selected = [](Fl_Widget* w) { return tk::selected(w); };
  auto value = [](Fl_Widget* w) { return tk::value(w); };
  auto click = [](Fl_Widget* w) { return tk::click_to_focus(w); };
  auto tab = [](Fl_Widget* w) { return tk::tab_to_focus(w); };
  auto vertical = [](Fl_Widget* w) { return tk::vertical(w); };
  // Attributes apply in written order, which the pairs rely on. vertical and horizontal are two
  // views of one flag: horizontal='0' makes the widget vertical, and the last one written decides.
  // For these flags only 0 and 1 convert, so "2" and "yes" give false.
  const Case cases[] = {
      {"activate='0'", active, false},
      {"activate='0' widget.activate='1'", active, true},
      {"changed='1'", changed, true},
      {"changed='1' widget.changed='0'", changed, false},
      {"output='1'", output, true},
      {"visible='0'", visible, false},
      {"widget.visible='0' visible='1'", visible, true},
      {"selected='1'", selected, true},
      {"selected='1' widget.selected='0'", selected, false},
      {"value='1'", value, true},
      {"widget.value='yes'", value, false},  // does not convert
      {"value='2'", value, false},
      {"value=' +1'", value, true},
      {"click_to_focus='1'", click, true},
      {"tab_to_focus='0'", tab, false},
      {"tab_to_focus='0' widget.tab_to_focus='1'", tab, true},
      {"click_to_focus='1' tab_to_focus='0'", click, false},  // clears click-to-focus too
      {"click_to_focus='1' tab_to_focus='0' widget.click_to_focus='1'", click, true},
      {"click_to_focus='1' tab_to_focus='1'", click, true},
      {"vertical='1'", vertical, true},
      {"horizontal='0'", vertical, true},
      {"horizontal='1'", vertical, false},
      {"vertical='0'", vertical, false},
      {"vertical='1' horizontal='1'", vertical, false},
      {"horizontal='1' widget.vertical='1'", vertical, true},
      {"horizontal='1' widget.horizontal='0'", vertical, true},
  };
  for (const Case& c : cases) {
    One one(c.attributes);
    EXPECT_EQ(c.read(one.w), c.expected) << c.attributes;
  }
}

TEST(Styles, AStyleDropsTheValuesWrittenBeforeItAndLaterOnesApplyOnTop) {
  const tk::Defaults* button = lodra::findStyle("button");
  ASSERT_NE(button, nullptr);
  One after("color='88' labelsize='20.5' highlight_color='3' style='Button'");
  EXPECT_EQ(after.w->color(), button->color);
  EXPECT_EQ(after.w->box(), FL_UP_BOX);
  EXPECT_EQ(after.w->labelsize(), button->labelsize);
  EXPECT_FLOAT_EQ(tk::labelsize(after.w), button->labelsize);
  EXPECT_EQ(tk::highlightColor(after.w), 0u);

  One before("style='button' color='88' labelcolor='4278190080'");
  EXPECT_EQ(before.w->color(), FL_RED);
  EXPECT_EQ(before.w->labelcolor(), 0xFF000000u);
  EXPECT_EQ(before.w->box(), FL_UP_BOX);

  // A 0 after a style brings back the style's value, not the class's.
  One zero("style='button' color='88' widget.color='0'");
  EXPECT_EQ(zero.w->color(), button->color);

  One unknown("color='88' style='no such style'");
  EXPECT_EQ(unknown.w->color(), FL_RED);
  EXPECT_EQ(unknown.w->box(), plain().box);
}

TEST(Images, SymbolsAndBoxTypesByNameAndUnknownNamesChangeNothing) {
  // Gives "none" for no image and "?" for an image of another class, so a failed expectation tells
  // the two apart.
  auto symbol = [](const One& one) {
    auto* image = dynamic_cast<tk::SymbolImage*>(one.w->image());
    return image ? image->symbol() : std::string(one.w->image() ? "?" : "none");
  };
  EXPECT_EQ(symbol(One("image='@->'")), "@->");
  // A bare name is matched without regard to case and stored in the table's spelling with "@" in
  // front, whereas a text that already starts with "@" is kept as written.
  EXPECT_EQ(symbol(One("image='uparrow'")), "@UpArrow");
  EXPECT_EQ(symbol(One("image='no such symbol'")), "none");
  EXPECT_EQ(symbol(One("image='@circle' widget.image='nothing'")), "@circle");
  One box("labelsize='20' image='ENGRAVED'");
  auto* image = dynamic_cast<tk::SymbolImage*>(box.w->image());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->boxtype(), FL_ENGRAVED_BOX);
  // The image takes its size from the label size, 20 here, which stands before the image
  // attribute.
  EXPECT_EQ(image->w(), 20);
}

TEST(Texts, LabelAndTooltipOutliveTheDescriptionText) {
  std::string xml =
      "<twindow id='win' label='title'>\n"
      "  <widget id='a' label='first' tooltip='tip' widget.label='second'/>\n"
      "  <widget id='b' widget.tooltip='x' tooltip=''/>\n"
      "</twindow>\n";
  std::unique_ptr<lodra::GUI> gui;
  {
    // The stream holds its own copy of the text and is destroyed at the end of this block.
    std::istringstream in(xml);
    gui = std::make_unique<lodra::GUI>(in);
  }
  // Overwrites the source text as well, so a widget that had kept a pointer into it would now show
  // '#' characters or worse. Fl_Widget::label() stores only the pointer it is given, hence the
  // need for a copy.
  xml.assign(xml.size(), '#');
  EXPECT_STREQ(gui->find("a")->label(), "second");
  EXPECT_STREQ(gui->find("a")->tooltip(), "tip");
  // An empty tooltip replaces the earlier "x" with an empty string, not with null.
  EXPECT_STREQ(gui->find("b")->tooltip(), "");
  EXPECT_STREQ(gui->find("win")->label(), "title");
}

TEST(CommonAttributes, UnknownNamesAreIgnoredAndUnconvertibleTextsReportNothing) {
  // Mixes wrong case, misspelt names and another tag's prefix with known names whose values do not
  // convert. Neither kind may add an error or disturb the defaults.
  One one(
      "Color='88' colour='88' widget.colour='1' button.color='88' x='abc' w='' labelsize='big' "
      "activate='maybe' visible='yes' labelfont='nothing' image='' style=''");
  EXPECT_TRUE(one.gui->errors().empty()) << errorText(*one.gui);
  const tk::Defaults& d = plain();
  EXPECT_EQ(one.w->color(), d.color);
  EXPECT_EQ(one.w->box(), d.box);
  EXPECT_EQ(one.w->labelsize(), d.labelsize);
  EXPECT_EQ(one.w->labelfont(), d.labelfont);
  EXPECT_EQ(one.w->image(), nullptr);
  EXPECT_EQ(tree(one.w), "- 0,0 0x0\n");
  // "0" for a bool: these become false, as the conversion gives.
  EXPECT_FALSE(one.w->active());
  EXPECT_FALSE(one.w->visible());
}

// A style taken from a class that has no text (a button's, a group's) leaves
// the text size of a widget with text at its class's default, also when a 0
// asks for the default afterwards: FLTK 1.3 draws size 0 as no text at all.
TEST(Styles, AStyleWithoutTextKeepsTheTextSizeOfTheClass) {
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

// Positions and sizes are any int a description writes; where lodra adds
// them up (a child's place in its container, a packed group's layout, a
// slider's track) the sum stops at the ends of X's range (-32768 to 32767,
// what a window can show) instead of overflowing into the opposite end.
TEST(Geometry, SumsOfPositionsAndSizesStopAtTheEndsOfXsRange) {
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
