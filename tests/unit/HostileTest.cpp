// Documents made to hurt the loader: huge, deep, malformed or reaching for
// files. Each is generated here rather than stored. Every one must load, say
// with an error line what it refused, and be deleted without a crash or a
// leak (the sanitizer build of the suite runs these too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>

#include "loading/ParseDriver.h"
#include "support/TestTags.h"
#include "toolkit/Menus.h"

using lodra::Error;
using lodra::test::errorText;
using lodra::test::load;

namespace {

std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i)
    out += text;
  return out;
}

// How many groups deep the first children below `widget` go, `widget` included.
int depth(const Fl_Widget* widget) {
  int levels = 0;
  for (Fl_Group* g = const_cast<Fl_Widget*>(widget)->as_group(); g;
       g = g->children() ? g->child(0)->as_group() : nullptr)
    ++levels;
  return levels;
}

}  // namespace

TEST(Hostile, MillionLevelsDeepAreCutAtTheLimitWithOneError) {
  const std::size_t levels = 1000000;
  struct Case {
    const char* name;
    int code;
    const char* error;
    int builtDepth;  // groups along the first children, the root included
  };
  const Case cases[] = {
      {"tgroup", Error::TooDeep, "2: \"tgroup\" is nested deeper than 1000 levels\n",
       lodra::kMaxDepth},
      {"nope", Error::InvalidTag, "2: \"nope\" is not valid widget name\n", 1},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    const std::string xml = "<tgroup>\n" + repeat("<" + name + ">", levels) +
                            repeat("</" + name + ">", levels) + "\n<tbox id='after'/>\n</tgroup>";
    int before = lodra::test::deletedWidgets;
    {
      auto gui = load(xml);
      EXPECT_EQ(errorText(*gui), c.error);
      ASSERT_EQ(gui->errors().size(), 1u);
      EXPECT_EQ(gui->errors()[0]->code(), c.code);
      EXPECT_EQ(depth(gui->root()), c.builtDepth);
      ASSERT_NE(gui->find("after"), nullptr);
      EXPECT_EQ(gui->find("after")->parent(), gui->root());
    }
    EXPECT_EQ(lodra::test::deletedWidgets - before, 1);  // the box after the deep part
    EXPECT_EQ(Fl_Group::current(), nullptr);
  }
}

TEST(Hostile, LeavesNestedInLeavesAndWindowsInWindowsCountTowardsTheLimit) {
  // Neither builds a deep widget tree, but both keep creators open.
  for (const char* name : {"tbox", "twindow"}) {
    const std::string open = std::string("<") + name + ">";
    const std::string close = std::string("</") + name + ">";
    auto gui = load(repeat(open, 1200) + repeat(close, 1200));
    EXPECT_EQ(errorText(*gui),
              std::string("1: \"") + name + "\" is nested deeper than 1000 levels\n");
  }
}

TEST(Hostile, DeepDocumentCutOffByAnXmlErrorIsClosedAndDeleted) {
  // Every container stays open when the text ends; each must be ended.
  auto gui = load(repeat("<tgroup>\n", 5000));
  EXPECT_EQ(errorText(*gui),
            "1001: \"tgroup\" is nested deeper than 1000 levels\n"
            "5001: no element found\n");
  EXPECT_EQ(depth(gui->root()), lodra::kMaxDepth);
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

TEST(Hostile, MillionSiblingsAllLoadAndAreDeleted) {
  const std::size_t count = 1000000;
  int before = lodra::test::deletedWidgets;
  {
    auto gui = load("<tgroup>" + repeat("<tbox/>", count - 1) + "<tbox id='last'/></tgroup>");
    EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
    ASSERT_EQ(gui->root()->as_group()->children(), static_cast<int>(count));
    EXPECT_EQ(gui->root()->as_group()->child(count - 1), gui->find("last"));
  }
  EXPECT_EQ(lodra::test::deletedWidgets - before, static_cast<int>(count));
}

TEST(Hostile, TenMegabyteAttributeValuesReachTheirSetters) {
  // As an id and a resizable id the value is kept whole; as a label only
  // its first 1024 bytes, since the X server draws no much longer line in a moment.
  const std::string value = repeat("0123456789", 1000000);
  auto gui = load("<tgroup id='g' resizable='" + value + "'>\n<tbox id='" + value + "' label='" +
                  value + "' x='3'/>\n</tgroup>");
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui).substr(0, 200);
  Fl_Widget* box = gui->find(value.c_str());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(gui->find("g")->as_group()->resizable(), box);
  EXPECT_EQ(box->label(), value.substr(0, 1024));
  EXPECT_EQ(box->x(), 3);
}

TEST(Hostile, EntityExpansionBombsEndTheLoadWithAnError) {
  // Ten entities of ten references each: 10^9 copies of the innermost text,
  // which is text in an attribute, character data, or an element.
  auto bomb = [](const std::string& innermost, const std::string& body) {
    std::string xml = "<!DOCTYPE tgroup [\n<!ENTITY e0 \"" + innermost + "\">\n";
    for (int i = 1; i <= 9; ++i)
      xml += "<!ENTITY e" + std::to_string(i) + " \"" +
             repeat("&e" + std::to_string(i - 1) + ";", 10) + "\">\n";
    return xml + "]>\n<tgroup>\n" + body + "\n</tgroup>\n";
  };
  const std::string breached =
      "limit on input amplification factor (from DTD and entities) breached";
  struct Case {
    std::string xml;
    bool built;  // elements made before the limit was reached stay
  };
  const Case cases[] = {
      {bomb("lol", "<tbox label='&e9;'/>"), false},
      {bomb("lol", "&e9;"), false},
      {bomb("<tbox/>", "&e9;"), true},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    ASSERT_EQ(gui->errors().size(), 1u) << errorText(*gui);
    EXPECT_EQ(gui->errors()[0]->code(), Error::XmlError);
    EXPECT_STREQ(gui->errors()[0]->what(), breached.c_str());
    ASSERT_NE(gui->root(), nullptr);
    EXPECT_EQ(gui->root()->as_group()->children() > 0, c.built);
    // The expansion stops early: a few thousand widgets, not a million.
    EXPECT_LT(gui->root()->as_group()->children(), 20000);
  }
}

TEST(Hostile, ExternalEntitiesAndDocumentTypesAreNeverRead) {
  // If any of these files were read, the id "secret" would appear.
  const std::string dir = ::testing::TempDir();
  const std::string element = dir + "lodra_hostile_secret.xml";
  const std::string dtd = dir + "lodra_hostile_secret.dtd";
  std::ofstream(element) << "<tbox id='secret'/>";
  std::ofstream(dtd) << "<!ENTITY inner \"<tbox id='secret'/>\">";
  struct Case {
    std::string xml;
    const char* errors;
  };
  const Case cases[] = {
      // A reference to an external entity is refused where it stands.
      {"<!DOCTYPE tgroup [<!ENTITY e SYSTEM '" + element +
           "'>]>\n<tgroup>\n<tbox id='before'/>&e;\n</tgroup>",
       "3: error in processing external entity reference\n"},
      {"<!DOCTYPE tgroup [<!ENTITY e SYSTEM 'file://" + element +
           "'>]>\n<tgroup>\n<tbox id='before'/>&e;\n</tgroup>",
       "3: error in processing external entity reference\n"},
      // Neither an external subset nor a parameter entity is read; the
      // entity they would declare is therefore unknown and skipped.
      {"<!DOCTYPE tgroup SYSTEM '" + dtd + "'>\n<tgroup>\n<tbox id='before'/>&inner;\n</tgroup>",
       ""},
      {"<!DOCTYPE tgroup [<!ENTITY % p SYSTEM '" + dtd +
           "'> %p;]>\n<tgroup>\n<tbox id='before'/>&inner;\n</tgroup>",
       ""},
      // In an attribute the reference is an XML error of its own.
      {"<!DOCTYPE tgroup [<!ENTITY e SYSTEM '" + element +
           "'>]>\n<tgroup>\n<tbox id='before' label='&e;'/>\n</tgroup>",
       "3: reference to external entity in attribute\n"},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    EXPECT_EQ(errorText(*gui), c.errors) << c.xml;
    EXPECT_EQ(gui->find("secret"), nullptr) << c.xml;
    EXPECT_NE(gui->root(), nullptr) << c.xml;
  }
  std::remove(element.c_str());
  std::remove(dtd.c_str());
}

TEST(Hostile, InvalidUtf8AndNulBytesAreXmlErrorsAfterWhatWasBuilt) {
  using namespace std::string_literals;
  struct Case {
    std::string xml;
    const char* errors;
  };
  const Case cases[] = {
      {"<tgroup>\n<tbox id='a'/>\n<tbox label='\xff'/>\n</tgroup>",
       "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n<tbox label='\xc0\xaf'/>\n</tgroup>",
       "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n<tbox label='\xed\xa0\x80'/>\n</tgroup>",
       "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n<tb\xe2\x82ox/>\n</tgroup>",
       "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n<tbox label='a\0b'/>\n</tgroup>"s,
       "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n\0\n</tgroup>"s, "3: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n</tgroup>\n\0"s, "4: not well-formed (invalid token)\n"},
      {"<tgroup>\n<tbox id='a'/>\n<tbox label='&#0;'/>\n</tgroup>",
       "3: reference to invalid character number\n"},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    EXPECT_EQ(errorText(*gui), c.errors) << c.xml;
    EXPECT_NE(gui->find("a"), nullptr) << c.xml;
  }
}

TEST(Hostile, MultiByteCharacterCutAtAPieceBoundary) {
  // The euro sign is three bytes; its first two end the first 512-byte piece.
  const std::string head = "<tgroup>\n<tbox id='a' label='";
  const std::string pad(510 - head.size(), 'x');
  const std::string start = head + pad + "\xe2\x82";
  ASSERT_EQ(start.size(), 512u);
  struct Case {
    std::string xml;
    const char* errors;
  };
  const Case cases[] = {
      {start + "\xac'/>\n</tgroup>", ""},  // completed by the next piece
      {start + "'/>\n</tgroup>", "2: not well-formed (invalid token)\n"},  // never completed
      {start, "2: partial character\n"},  // the text ends inside it
      {start + "\xac", "2: unclosed token\n"},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    EXPECT_EQ(errorText(*gui), c.errors) << c.xml.size();
    ASSERT_NE(gui->root(), nullptr);
  }
  auto whole = load(cases[0].xml);
  EXPECT_EQ(whole->find("a")->label(), pad + "\xe2\x82\xac");
}

TEST(Hostile, OneIdTenThousandTimesKeepsOneEntryForTheLastWidget) {
  auto gui = load("<tgroup>" + repeat("<tbox id='same'/>", 9999) +
                  "<tbox id='same' label='last'/></tgroup>");
  EXPECT_EQ(gui->ids().size(), 1u);
  EXPECT_STREQ(gui->find("same")->label(), "last");
}

TEST(Hostile, ResizableNamingOddWidgetsNeverDangles) {
  // Resizable children that are not children: the container itself, its
  // parent, a widget in another window, one in a skipped or refused subtree.
  // Each document is also reloaded and deleted, which must not touch a
  // widget already deleted.
  struct Case {
    std::string xml;
    const char* group;
    const char* resizable;  // id, or null for none
  };
  const Case cases[] = {
      {"<tgroup id='g' resizable='g'/>", "g", "g"},
      {"<tgroup id='p'><tgroup id='g' resizable='p'/></tgroup>", "g", "p"},
      {"<twindow id='p'><twindow id='w'><tbox id='in'/></twindow><tgroup id='g' "
       "resizable='in'/></twindow>",
       "g", "in"},
      {"<twindow id='g' resizable='in'><twindow><tbox id='in'/></twindow></twindow>", "g", "in"},
      {"<tgroup id='g' resizable='s'><nope><tbox id='s'/></nope></tgroup>", "g", nullptr},
      {"<tgroup id='g' resizable='deep'>" + repeat("<tgroup>", 1000) + "<tbox id='deep'/>" +
           repeat("</tgroup>", 1000) + "</tgroup>",
       "g", nullptr},
  };
  for (const Case& c : cases) {
    auto gui = load(c.xml);
    ASSERT_NE(gui->find(c.group), nullptr) << c.xml;
    EXPECT_EQ(gui->find(c.group)->as_group()->resizable(),
              c.resizable ? gui->find(c.resizable) : nullptr)
        << c.xml;
    std::istringstream again(c.xml);
    again >> *gui;
    EXPECT_NE(gui->find(c.group), nullptr) << c.xml;
  }
}

TEST(Hostile, FiftyNestedWindowsAreAllTopLevelAndDeleted) {
  const int count = 50;
  std::string xml;
  for (int i = 0; i < count; ++i)
    xml += "<twindow id='w" + std::to_string(i) + "'><tbox/>";
  xml += repeat("<tbox/></twindow>", count);
  int before = lodra::test::deletedWidgets;
  {
    auto gui = load(xml);
    EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
    for (int i = 0; i < count; ++i) {
      Fl_Widget* w = gui->find(("w" + std::to_string(i)).c_str());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->parent(), nullptr);
      EXPECT_EQ(w->as_group()->children(), 2);  // its two boxes; the inner window is not one
    }
    EXPECT_EQ(Fl_Group::current(), nullptr);
  }
  EXPECT_EQ(lodra::test::deletedWidgets - before, 2 * count);
}

TEST(Hostile, NestedPackedGroupsAreLaidOutOnceEach) {
  // Each packed group puts a 20-pixel button at its left and the next packed
  // group in the space left; shrinking to fit changes that space. Laying each
  // level out twice per layout of its parent would take 2^40 steps.
  const int levels = 40;
  std::string xml = "<window w='2000' h='100'>";
  for (int i = 0; i < levels; ++i)
    xml += "<packedGroup w='2000' h='100'><button w='20' vertical='1'/>";
  xml +=
      "<button id='inner' w='20' vertical='1'/>" + repeat("</packedGroup>", levels) + "</window>";
  auto gui = load(xml);
  EXPECT_TRUE(gui->errors().empty()) << errorText(*gui);
  ASSERT_NE(gui->find("inner"), nullptr);
  EXPECT_EQ(lodra::test::tree(gui->find("inner")),
            "- " + std::to_string(20 * levels) + ",0 20x100\n");
}

namespace {

// How many submenus deep the entries of `menu` go.
int submenuDepth(const Fl_Menu_* menu) {
  int depth = 0, deepest = 0;
  for (const Fl_Menu_Item* m = menu->menu(); m; ++m) {
    if (!m->text) {
      if (depth-- == 0) break;
      continue;
    }
    if (m->flags & FL_SUBMENU) deepest = std::max(deepest, ++depth);
  }
  return deepest;
}

}  // namespace

TEST(Hostile, MenusNestAtMostNineteenSubmenus) {
  // FLTK 1.3 crashes when a user opens a 20th nested submenu.
  auto nested = [](const std::string& outer, int levels) {
    return "<" + outer + " id='m'>\n" + repeat("<itemGroup label='g'>", levels) +
           "<item id='leaf'/>" + repeat("</itemGroup>", levels) + "\n<item id='after'/>\n</" +
           outer + ">";
  };
  for (const char* menu : {"menuBar", "choice", "popupMenu", "menu", "cycleButton"}) {
    auto fits = load(nested(menu, 19));
    EXPECT_TRUE(fits->errors().empty()) << menu << ": " << errorText(*fits);
    EXPECT_EQ(submenuDepth(dynamic_cast<Fl_Menu_*>(fits->find("m"))), 19) << menu;
    EXPECT_NE(fits->find("leaf"), nullptr);

    auto deep = load(nested(menu, 1000));
    EXPECT_EQ(errorText(*deep), "2: \"itemGroup\" is nested deeper than 19 submenus\n") << menu;
    EXPECT_EQ(submenuDepth(dynamic_cast<Fl_Menu_*>(deep->find("m"))), 19) << menu;
    EXPECT_EQ(deep->find("leaf"), nullptr);
    EXPECT_NE(deep->find("after"), nullptr);
  }
  // A program that nests entries deeper itself gets a plain entry there.
  auto gui = load(nested("menuBar", 19));
  auto* bar = dynamic_cast<lodra::toolkit::MenuBar*>(gui->find("m"));
  ASSERT_NE(bar, nullptr);
  Fl_Group* deepest = gui->find("leaf")->parent();
  deepest->add(new lodra::toolkit::ItemGroup("too deep"));
  deepest->child(deepest->children() - 1)->as_group()->add(new lodra::toolkit::Item("x"));
  bar->sync();
  EXPECT_EQ(submenuDepth(bar), 19);
  // Browsers show item groups as indented lines, with no such limit.
  auto browser = load(nested("browser", 30));
  EXPECT_TRUE(browser->errors().empty()) << errorText(*browser);
  EXPECT_EQ(static_cast<Fl_Browser*>(browser->find("m"))->size(), 32);
}

TEST(Hostile, LabelAndTooltipLinesAreCutWhereTheXServerCouldNotDrawThem) {
  // One line of some hundred thousand glyphs aborts the program when drawn.
  // A line break in an attribute value is written &#10;.
  const std::string huge = repeat("0123456789", 1000000);
  // Lines are cut to 1024 bytes and texts to 64 lines: a line of 4096 varied
  // characters at a large size killed Xvfb.
  const std::string euros = repeat("\xe2\x82\xac", 2000);  // 6000 bytes
  const std::string line(1000, 'a');
  struct Case {
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {huge, huge.substr(0, 1024)},
      {euros, euros.substr(0, 1023)},                                       // whole characters only
      {repeat(line + "&#10;", 3) + "end", repeat(line + "\n", 3) + "end"},  // short lines stay
      {"x&#10;" + huge + "&#10;y", "x\n" + huge.substr(0, 1024) + "\ny"},
      {repeat("l&#10;", 63) + "last", repeat("l\n", 63) + "last"},
      {repeat("l&#10;", 64) + "dropped", repeat("l\n", 63) + "l"},
      {repeat("&#10;", 1000), repeat("\n", 63)},
  };
  for (const Case& c : cases) {
    auto gui = load("<button id='b' label='" + c.value + "' tooltip='" + c.value + "'/>");
    ASSERT_NE(gui->find("b"), nullptr);
    EXPECT_EQ(gui->find("b")->label(), c.expected) << c.value.size();
    EXPECT_EQ(gui->find("b")->tooltip(), c.expected) << c.value.size();
  }
}

TEST(Hostile, ValueInputsJoinTheirGroupInOrderAndAreDeleted) {
  // Built outside any group and then appended, so that many of them in one
  // group take linear time; they must end up where any widget would.
  auto gui = load("<group>" + repeat("<valueInput/>", 999) + "<valueInput id='last'/></group>");
  Fl_Group* group = gui->root()->as_group();
  ASSERT_EQ(group->children(), 1000);
  EXPECT_EQ(group->child(999), gui->find("last"));
  EXPECT_EQ(gui->find("last")->parent(), group);
  auto top = load("<valueInput id='alone'/>");
  EXPECT_EQ(top->root()->parent(), nullptr);
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

TEST(Hostile, ClockTimesBeyondTheCalendarLeaveTheClockAsItWas) {
  // FLTK's clock reads the local time of its value unchecked.
  struct Case {
    const char* value;
    unsigned long expected;
  };
  const Case cases[] = {
      {"86400", 86400},
      {"8640000001686550757", 0},
      {"-9223372036854775808", 0},
      {"9223372036854775807", 0},
  };
  for (const Case& c : cases) {
    for (const char* tag : {"clockOutput", "clock"}) {
      auto gui = load(std::string("<") + tag + " id='c' value='" + c.value + "'/>");
      auto* clock = dynamic_cast<Fl_Clock_Output*>(gui->find("c"));
      ASSERT_NE(clock, nullptr) << tag;
      EXPECT_EQ(clock->value(), c.expected) << tag << " " << c.value;
    }
  }
}
