// Descriptions shown in real windows: widgets without a position drawn at
// their container's corner, menu entries whose "@" is text, empty menus that
// are clicked like any other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/GUI.h>

#include "support/Screenshot.h"
#include "support/TestTags.h"

namespace {

// True where the pixel at x, y of the shown window is pure red.
bool isRed(const lodra::test::Screenshot& shot, int x, int y) {
  lodra::test::Rgb p = shot.at(x, y);
  return p.r > 200 && p.g < 60 && p.b < 60;
}

}  // namespace

// The red widget is drawn where its container's corner puts it, never at the
// window's corner, in every kind of container.
TEST(PlacementPixels, WidgetWithoutPositionIsDrawnAtItsContainersCorner) {
  const char* red = "color='4278190080'";
  struct Case {
    std::string body;  // inside a 300x200 window
    int x, y;          // a pixel inside the red widget
  } cases[] = {
      {std::string("<group x='50' y='60' w='100' h='100'><widget w='20' h='20' ") + red +
           "/></group>",
       60, 70},
      {std::string("<group x='50' y='60' w='100' h='100'><widget x='30' w='20' h='20' ") + red +
           "/></group>",
       90, 70},
      {std::string("<group x='50' y='60' w='100' h='100'><widget y='30' w='20' h='20' ") + red +
           "/></group>",
       60, 100},
      // A tab page given only y, in a tab group at x=150.
      {std::string("<tabGroup x='150' y='10' w='120' h='150'><group y='35' w='120' h='115' "
                   "label='page'><widget w='20' h='20' ") +
           red + "/></group></tabGroup>",
       160, 55},
      {std::string("<scrollGroup x='50' y='60' w='100' h='100'><widget w='20' h='20' ") + red +
           "/></scrollGroup>",
       60, 70},
  };
  for (const Case& c : cases) {
    auto gui = lodra::test::load("<window id='win' w='300' h='200'>" + c.body + "</window>");
    ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
    auto* win = gui->find("win")->as_window();
    ASSERT_NE(win, nullptr);
    lodra::test::Screenshot shot(win);
    EXPECT_TRUE(isRed(shot, c.x, c.y)) << c.body;
    EXPECT_FALSE(isRed(shot, 5, 5)) << c.body;  // not at the window's corner
    win->hide();
  }
}

// A choice entry "@circle" shows the text, as a browser line does: the
// choice shows it as wide as the text is, not as one symbol-sized square.
TEST(PlacementPixels, MenuEntriesDrawAtSignsAsText) {
  auto gui = lodra::test::load(
      "<window id='win' w='300' h='100'>"
      "<choice id='c' x='10' y='10' w='280' h='40' textsize='20'>"
      "<item label='@circle' labelcolor='4278190080' selected='1'/><item label='plain'/>"
      "</choice></window>");
  ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
  auto* choice = dynamic_cast<Fl_Choice*>(gui->find("c"));
  ASSERT_NE(choice, nullptr);
  auto* win = gui->find("win")->as_window();
  lodra::test::Screenshot shot(win);
  int h = 0;
  int width = choice->menu()[0].measure(&h, choice);
  fl_font(choice->textfont(), choice->textsize());
  int text = static_cast<int>(fl_width("@circle"));
  EXPECT_GE(width, text);
  // The choice draws the entry's red text across the text's width.
  int first = -1, last = -1;
  for (int x = 10; x < 290; ++x)
    for (int y = 12; y < 48; ++y)
      if (isRed(shot, x, y)) {
        if (first < 0) first = x;
        last = x;
      }
  ASSERT_GE(first, 0) << "the entry is not drawn";
  EXPECT_GE(last - first, text * 3 / 4);
  win->hide();
}

// An empty choice or menu bar, shown and clicked, stays empty and alive.
TEST(PlacementPixels, EmptyMenusCanBeClicked) {
  auto gui = lodra::test::load(
      "<window id='win' w='300' h='100'><choice id='c' x='10' y='10' w='100' h='30'/>"
      "<menuBar id='b' x='120' y='10' w='100' h='30'/></window>");
  auto* win = gui->find("win")->as_window();
  lodra::test::showAndDraw(win);
  for (const char* id : {"c", "b"}) {
    auto* m = dynamic_cast<Fl_Menu_*>(gui->find(id));
    ASSERT_NE(m, nullptr);
    Fl::e_x = m->x() + 5;
    Fl::e_y = m->y() + 5;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    m->handle(FL_PUSH);
    m->handle(FL_RELEASE);
    Fl::flush();
    EXPECT_EQ(m->mvalue(), nullptr) << id;
    EXPECT_EQ(m->size(), 0) << id;
  }
  win->hide();
}
