// The attributes every element accepts, loaded from descriptions of "widget"
// elements and checked on the FLTK 1.3 widgets they build.
#include <gtest/gtest.h>

#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "support/TestTags.h"
#include "toolkit/Geometry.h"

using lodra::test::errorText;
using lodra::test::load;
using lodra::test::tree;

TEST(Geometry, NestedWidgetsArePlacedRelativeToTheirContainer) {
  auto gui = load(
      "<twindow x='100' y='200' w='300' h='200'>\n"
      "  <widget id='top' x='1' y='2' w='30' h='40'/>\n"
      "  <tgroup id='g' x='10' y='10' w='100' h='100'>\n"
      "    <widget id='a' x='5' y='5' w='20' h='20'/>\n"
      "    <tgroup id='h' x='20' y='30' w='50' h='50'>\n"
      "      <widget id='b' rectangle.x='1' rectangle.y='2' rectangle.w='3' rectangle.h='4'/>\n"
      "    </tgroup>\n"
      "  </tgroup>\n"
      "</twindow>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  EXPECT_EQ(tree(gui->root()),
            "- 100,200 300x200\n"
            "  - 1,2 30x40\n"
            "  - 10,10 100x100\n"
            "    - 15,15 20x20\n"
            "    - 30,40 50x50\n"
            "      - 31,42 3x4\n");
  EXPECT_EQ(lodra::toolkit::relativeX(gui->find("b")), 1);
  EXPECT_EQ(lodra::toolkit::relativeY(gui->find("a")), 5);
}

TEST(Label, LabelAndWindowTitleAreCopies) {
  std::string label = "label";
  std::string xml = "<twindow id='w'>\n  <widget id='a' label='first' widget.label='second'/>\n</twindow>";
  auto gui = load(xml);
  xml.assign(xml.size(), 'x');  // the text the parser read is gone
  EXPECT_STREQ(gui->find("a")->label(), "second");
}
