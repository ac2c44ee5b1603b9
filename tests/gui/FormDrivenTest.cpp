// A form driven as a person would, with xdotool: shortcuts written in the
// description press a button and pick a menu entry, and a slider dragged past
// its ends stops at the range the description gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/TestTags.h"

namespace {

using lodra::test::at;
using lodra::test::settle;
using lodra::test::waitFor;

// Runs xdotool and lets FLTK handle the events it caused.
void xdotool(const std::string& args) {
  ASSERT_TRUE(lodra::test::xdotool(args)) << args;
  settle();
}

void count(Fl_Widget*, void* n) {
  ++*static_cast<int*>(n);
}

}  // namespace

TEST(FormDriven, ShortcutsPressAndPickAndASliderStopsAtItsRange) {
  if (!lodra::test::canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = lodra::test::load(
      "<window id='win' w='300' h='150' label='form'>\n"
      "  <menuBar id='bar' w='300' h='25'>\n"
      "    <itemGroup label='File'>\n"
      "      <item id='save' label='Save' shortcut='Shift+Ctrl+S'/>\n"
      "    </itemGroup>\n"
      "  </menuBar>\n"
      "  <button id='quit' x='10' y='40' w='80' h='25' label='Quit' shortcut='ctrl+q'/>\n"
      "  <slider id='level' x='20' y='100' w='200' h='20' step='1'\n"
      "          number='15' maximum='20' minimum='10'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << lodra::test::errorText(*gui);
  auto* win = gui->find("win")->as_window();
  auto* slider = static_cast<Fl_Slider*>(gui->find("level"));
  int quits = 0, saves = 0;
  gui->find("quit")->callback(count, &quits);
  gui->find("save")->callback(count, &saves);
  EXPECT_EQ(slider->value(), 15);

  win->show();
  ASSERT_TRUE(waitFor([&] { return win->shown() && win->visible() && !win->damage(); }));
  settle();
  xdotool("mousemove " + at(win, 250, 60) + " click 1");

  xdotool("key ctrl+q");
  EXPECT_TRUE(waitFor([&] { return quits == 1; })) << "Ctrl+Q did not press the button";
  xdotool("key shift+ctrl+s");
  EXPECT_TRUE(waitFor([&] { return saves == 1; })) << "Shift+Ctrl+S did not pick File > Save";
  xdotool("key ctrl+s");
  EXPECT_EQ(saves, 1);  // the Shift belongs to the shortcut
  // FLTK draws the entry's shortcut beside it, in its own words and order.
  auto* bar = static_cast<Fl_Menu_*>(gui->find("bar"));
  EXPECT_STREQ(fl_shortcut_label(bar->find_item("File/Save")->shortcut()), "Ctrl+Shift+S");

  // Dragged far past either end, the slider stops at the range's ends.
  auto drag = [&](int fromX, int toX) {
    xdotool("mousemove " + at(win, fromX, 110));
    xdotool("mousedown 1");
    xdotool("mousemove " + at(win, (fromX + toX) / 2, 110));
    xdotool("mousemove " + at(win, toX, 111));
    xdotool("mouseup 1");
  };
  // A loaded machine may deliver the drag's last events after the settle.
  drag(120, 299);
  EXPECT_TRUE(waitFor([&] { return slider->value() == 20; })) << slider->value();
  drag(120, 1);
  EXPECT_TRUE(waitFor([&] { return slider->value() == 10; })) << slider->value();
  // In between, a value on the step.
  drag(120, 143);
  EXPECT_TRUE(waitFor([&] { return slider->value() > 10; })) << slider->value();
  EXPECT_LT(slider->value(), 20);
  EXPECT_EQ(slider->value(), static_cast<int>(slider->value()));

  xdotool("key Escape");
  EXPECT_TRUE(waitFor([&] { return !win->shown(); }));
}
