// The gallery shown in a real window: it draws every element, reacts to the
// mouse, and closes with Escape. The screenshot is kept as a test artefact.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/TestTags.h"
#include "toolkit/Buttons.h"
#include "toolkit/Menus.h"

using lodra::test::closeWithEscape;
using lodra::test::errorText;
using lodra::test::waitFor;
using lodra::test::xdotool;

namespace {

void settle() {
  lodra::test::settle(300);
}

std::string centreOf(Fl_Window* win, Fl_Widget* w) {
  return std::to_string(win->x_root() + w->x() + w->w() / 2) + " " +
         std::to_string(win->y_root() + w->y() + w->h() / 2);
}

}  // namespace

TEST(Gallery, ShowsEveryElementReactsAndClosesWithEscape) {
  if (!lodra::test::canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  lodra::GUI gui(LODRA_EXAMPLES "/gallery.xml");
  ASSERT_TRUE(gui.errors().empty()) << errorText(gui);
  auto* win = dynamic_cast<Fl_Window*>(gui.root());
  ASSERT_NE(win, nullptr);

  win->show();
  ASSERT_TRUE(waitFor([&] { return win->shown() && win->visible() && !win->damage(); }));
  settle();

  // What a person sees: many colours, nothing blank.
  const int W = win->w(), H = win->h();
  win->make_current();
  std::vector<unsigned char> pixels(static_cast<size_t>(W) * H * 3);
  fl_read_image(pixels.data(), 0, 0, W, H);
  std::string dir = LODRA_ARTIFACTS;
  std::system(("mkdir -p '" + dir + "'").c_str());
  {
    std::ofstream ppm(dir + "/gallery.ppm", std::ios::binary);
    ppm << "P6\n" << W << " " << H << "\n255\n";
    ppm.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size()));
  }
  std::set<unsigned> colours;
  for (size_t i = 0; i < pixels.size(); i += 3)
    colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the window looks blank";
  // Every quarter of the window has something drawn in it.
  for (int q = 0; q < 4; ++q) {
    std::set<unsigned> inQuarter;
    for (int y = (q / 2) * H / 2; y < (q / 2 + 1) * H / 2; ++y)
      for (int x = (q % 2) * W / 2; x < (q % 2 + 1) * W / 2; ++x) {
        size_t i = (static_cast<size_t>(y) * W + x) * 3;
        inQuarter.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
      }
    EXPECT_GT(inQuarter.size(), 5u) << "quarter " << q;
  }

  // Real pointer events: hovering highlights, a click cycles.
  Fl_Widget* hover = nullptr;
  lodra::toolkit::CycleButton* cycle = nullptr;
  for (int i = 0; i < win->children(); ++i) {
    Fl_Widget* c = win->child(i);
    if (!hover) hover = dynamic_cast<lodra::toolkit::HighlightButton*>(c);
    if (!cycle) cycle = dynamic_cast<lodra::toolkit::CycleButton*>(c);
  }
  ASSERT_NE(hover, nullptr);
  ASSERT_NE(cycle, nullptr);
  ASSERT_TRUE(xdotool("mousemove " + centreOf(win, hover)));
  EXPECT_TRUE(
      waitFor([&] { return static_cast<lodra::toolkit::HighlightButton*>(hover)->hovered(); }));
  // ... in its highlight colour (3, yellow), left of its label.
  settle();
  unsigned char rgb[3];
  win->make_current();
  fl_read_image(rgb, hover->x() + 4, hover->y() + hover->h() / 2, 1, 1);
  EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], 0xffff00) << "no highlight";
  ASSERT_STREQ(cycle->mvalue()->text, "red");
  ASSERT_TRUE(xdotool("mousemove " + centreOf(win, cycle) + " click 1"));
  EXPECT_TRUE(waitFor([&] { return std::string(cycle->mvalue()->text) == "green"; }));
  settle();

  // Browsers measured their lines when first drawn and kept their selection.
  for (int i = 0; i < win->children(); ++i)
    if (auto* b = dynamic_cast<lodra::toolkit::Browser*>(win->child(i))) {
      EXPECT_EQ(b->value(), 2);
      EXPECT_STREQ(b->text(b->value()), "selected item");
    }

  // Escape closes the window, as FLTK windows do.
  EXPECT_TRUE(closeWithEscape(win));
}
