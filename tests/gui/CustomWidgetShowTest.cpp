// The custom-widget example's description, with the example's own widget
// class, shown in a real window: each led draws itself in its colour, dark
// while it is not lit.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "Led.h"
#include "support/Screenshot.h"
#include "support/TestTags.h"

namespace {

bool near(lodra::test::Rgb c, int r, int g, int b) {
  auto close = [](int a, int e) { return a >= e - 40 && a <= e + 40; };
  return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

}  // namespace

TEST(CustomWidgetExample, LedsDrawTheirColourWhenLitAndADarkShadeWhenNot) {
  ASSERT_TRUE(defineLedTag());
  lodra::GUI gui(LODRA_EXAMPLES "/custom-widget.xml");
  ASSERT_TRUE(gui.errors().empty()) << lodra::test::errorText(gui);
  auto* window = dynamic_cast<Fl_Window*>(gui.root());
  auto* disk = dynamic_cast<Led*>(gui.find("disk"));
  ASSERT_TRUE(window && disk && dynamic_cast<Led*>(gui.find("power")));
  EXPECT_FALSE(disk->lit());
  EXPECT_STREQ(disk->tooltip(), "lights while the button is down");  // inherited attribute

  // Centres: power at 40,40 (green, lit), disk at 120,40 (red, off), net at
  // 200,40 (blue, lit through the qualified name); outside them, the window.
  lodra::test::Screenshot off(window);
  off.write("custom-widget-off.ppm");
  EXPECT_TRUE(near(off.at(40, 40), 0, 255, 0));
  EXPECT_TRUE(near(off.at(120, 40), 64, 0, 0));
  EXPECT_TRUE(near(off.at(200, 40), 0, 0, 255));
  EXPECT_FALSE(near(off.at(22, 22), 0, 255, 0));  // a corner of the square, outside the circle

  disk->set(true);
  lodra::test::Screenshot on(window);
  on.write("custom-widget-on.ppm");
  EXPECT_TRUE(near(on.at(120, 40), 255, 0, 0));
  window->hide();
}
