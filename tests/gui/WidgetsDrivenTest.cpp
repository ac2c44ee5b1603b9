// Widgets used as a person would, with xdotool, where the FLTK 2.0 behaviour
// lodra gives them goes beyond what FLTK 1.3 does by itself: a scrollbar's
// trough pages by the description's page size, and menus used from the
// keyboard show and choose the entries as the program last changed them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/TestTags.h"

using lodra::test::at;
using lodra::test::canDrive;
using lodra::test::clickAt;
using lodra::test::closeWithEscape;
using lodra::test::errorText;
using lodra::test::load;
using lodra::test::settle;
using lodra::test::show;
using lodra::test::waitFor;
using lodra::test::xdotool;

namespace {

// Keys for a menu that pops up: its menu window runs a loop of its own
// inside the event that opened it, so xdotool must go on meanwhile.
void keysInBackground(const std::string& keys) {
  std::system(("(xdotool " + keys + " >/dev/null 2>&1 &)").c_str());
}

// Gives the window the keyboard, as a click in it would.
void focusWindow(Fl_Window* win) {
  xdotool("windowfocus --sync " + std::to_string(fl_xid(win)));
  settle();
}

std::string picked;
void note(Fl_Widget* w, void*) {
  picked = w->label() ? w->label() : "";
}

}  // namespace

// A click in the trough on either side of the knob moves by the page size,
// in both orientations; without one it moves as FLTK 1.3's scrollbar does
// (by its linesize at least), and the arrows always move by the linesize.
TEST(WidgetsDriven, AClickInAScrollbarsTroughMovesByItsPageSize) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='300' h='300'>\n"
      "  <scrollbar id='h' x='10' y='10' w='220' h='20' pagesize='30'/>\n"
      "  <scrollbar id='v' x='260' y='10' w='20' h='220' vertical='1' pagesize='25'/>\n"
      "  <scrollbar id='plain' x='10' y='50' w='220' h='20'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* h = static_cast<Fl_Scrollbar*>(gui->find("h"));
  auto* v = static_cast<Fl_Scrollbar*>(gui->find("v"));
  auto* plain = static_cast<Fl_Scrollbar*>(gui->find("plain"));
  for (Fl_Scrollbar* s : {h, v, plain})
    s->value(0, 10, 0, 100);  // a knob a tenth of the track, at the start
  Fl_Window* win = show(*gui);

  ASSERT_TRUE(clickAt(win, 200, 20));  // after the knob
  settle(250);
  EXPECT_EQ(h->value(), 30);
  ASSERT_TRUE(clickAt(win, 200, 20));
  settle(250);
  EXPECT_EQ(h->value(), 60);
  ASSERT_TRUE(clickAt(win, 35, 20));  // before it
  settle(250);
  EXPECT_EQ(h->value(), 30);
  ASSERT_TRUE(clickAt(win, 225, 20));  // the right arrow
  settle(250);
  EXPECT_EQ(h->value(), 30 + h->linesize());

  ASSERT_TRUE(clickAt(win, 270, 200));
  settle(250);
  EXPECT_EQ(v->value(), 25);
  ASSERT_TRUE(clickAt(win, 270, 35));
  settle(250);
  EXPECT_EQ(v->value(), 0);

  // FLTK 1.3's own page: the knob's share of the range, at least a line.
  ASSERT_TRUE(clickAt(win, 200, 60));
  settle(250);
  EXPECT_EQ(plain->value(), plain->linesize());

  // Held down, the trough goes on paging until the end of the range.
  ASSERT_TRUE(xdotool("mousemove " + at(win, 200, 20) + " mousedown 1"));
  EXPECT_TRUE(waitFor([&] { return h->value() == 90; }));
  ASSERT_TRUE(xdotool("mouseup 1"));
  settle();
  // ... and stops when the scrollbar is hidden meanwhile (no release reaches it).
  ASSERT_TRUE(xdotool("mousemove " + at(win, 270, 200) + " mousedown 1"));
  EXPECT_TRUE(waitFor([&] { return v->value() > 25; }));
  v->hide();
  const int hiddenAt = v->value();
  settle(600);
  EXPECT_EQ(v->value(), hiddenAt);
  ASSERT_TRUE(xdotool("mouseup 1"));
  settle();
  EXPECT_TRUE(closeWithEscape(win));
}

// A program changes entries after loading; a person then opens the menus
// from the keyboard: the popups show the new label, and the cycle button
// steps over the entry that was made inactive.
TEST(WidgetsDriven, MenusUsedFromTheKeyboardShowTheEntriesAsChanged) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='300' h='120'>\n"
      "  <popupMenu id='popup' x='10' y='10' w='120' h='25' label='popup'>\n"
      "    <item id='p1' label='first'/><item id='p2' label='second'/>\n"
      "  </popupMenu>\n"
      "  <cycleButton id='cycle' x='150' y='10' w='120' h='25'>\n"
      "    <item id='c1' label='one'/><item id='c2' label='two'/><item id='c3' label='three'/>\n"
      "  </cycleButton>\n"
      "  <inputChoice id='input' x='10' y='60' w='120' h='25'>\n"
      "    <item id='i1' label='red'/><item id='i2' label='green'/>\n"
      "  </inputChoice>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  for (const char* id : {"p1", "p2", "c1", "c2", "c3", "i1", "i2"})
    gui->find(id)->callback(note);
  auto* popup = static_cast<Fl_Menu_*>(gui->find("popup"));
  auto* cycle = static_cast<Fl_Menu_*>(gui->find("cycle"));
  Fl_Window* win = show(*gui);

  focusWindow(win);
  popup->take_focus();
  gui->find("p1")->copy_label("renamed");
  keysInBackground("key space sleep 0.5 key Down sleep 0.3 key Return");
  EXPECT_TRUE(waitFor([&] { return picked == "renamed"; })) << picked;
  EXPECT_STREQ(popup->text(), "renamed");

  focusWindow(win);
  cycle->take_focus();
  gui->find("c2")->deactivate();
  ASSERT_TRUE(xdotool("key space"));
  EXPECT_TRUE(waitFor([&] { return picked == "three"; })) << picked;
  EXPECT_STREQ(cycle->text(), "three");

  // The input choice's button, reached with Tab from its text field.
  auto* input = static_cast<Fl_Input_Choice*>(gui->find("input"));
  input->input()->take_focus();
  gui->find("i1")->copy_label("blue");
  keysInBackground("key Tab sleep 0.3 key space sleep 0.5 key Down sleep 0.3 key Return");
  EXPECT_TRUE(waitFor([&] { return picked == "blue"; })) << picked;
  EXPECT_STREQ(input->value(), "blue");
  EXPECT_TRUE(closeWithEscape(win));
}

// A button is lit only while the pointer is over it and it can be pressed:
// one that is inactive, or deactivated under the pointer, is unlit, and one
// hidden while lit (its tab page turned by its own click) is unlit when its
// page comes back with the pointer elsewhere.
TEST(WidgetsDriven, AHighlightButtonIsLitOnlyWhileItCanBePressedUnderThePointer) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='300' h='150'>\n"
      "  <tabGroup id='tabs' w='300' h='100'>\n"
      "    <group id='one' label='one' y='25' w='300' h='75'>\n"
      "      <highlightButton id='next' x='10' y='10' w='100' h='30' label='next' color='88'/>\n"
      "    </group>\n"
      "    <group id='two' label='two' y='25' w='300' h='75'/>\n"
      "  </tabGroup>\n"
      "  <highlightButton id='off' x='10' y='110' w='100' h='30' label='off' activate='0'/>\n"
      "  <button id='lit' x='150' y='110' w='100' h='30' label='lit' highlight_color='63'/>\n"
      "</window>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* tabs = static_cast<Fl_Tabs*>(gui->find("tabs"));
  gui->find("next")->callback(
      [](Fl_Widget* w, void* two) {
        static_cast<Fl_Tabs*>(w->parent()->parent())->value(static_cast<Fl_Widget*>(two));
      },
      gui->find("two"));
  Fl_Window* win = show(*gui);
  auto colourAt = [&](int x, int y) {
    Fl::flush();
    win->make_current();
    unsigned char rgb[3];
    fl_read_image(rgb, x, y, 1, 1);
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
  };
  const int red = 0xff0000, offGrey = colourAt(14, 125);

  ASSERT_TRUE(clickAt(win, 60, 50));  // turns to page two
  settle(250);
  ASSERT_EQ(tabs->value(), gui->find("two"));
  ASSERT_TRUE(xdotool("mousemove " + at(win, 200, 140)));
  settle();
  tabs->value(gui->find("one"));
  EXPECT_EQ(colourAt(14, 50), red) << "still lit";

  ASSERT_TRUE(xdotool("mousemove " + at(win, 60, 125)));
  settle();
  ASSERT_TRUE(xdotool("mousemove " + at(win, 62, 125)));
  settle();
  EXPECT_EQ(colourAt(14, 125), offGrey) << "an inactive button lit";
  gui->find("off")->activate();  // under the pointer: lit once it moves
  ASSERT_TRUE(xdotool("mousemove " + at(win, 64, 125)));
  settle();
  EXPECT_NE(colourAt(14, 125), offGrey) << "not lit";

  ASSERT_TRUE(xdotool("mousemove " + at(win, 200, 125)));
  settle();
  EXPECT_EQ(colourAt(154, 125), 0x00ff00);
  gui->find("lit")->deactivate();  // under the pointer
  EXPECT_EQ(colourAt(154, 125), offGrey) << "an inactive button lit";
  EXPECT_TRUE(closeWithEscape(win));
}

// A program renames a menu bar's first title; a person clicks it and closes
// the menu: the bar then shows every title as a bar loaded with the new
// name does (it used to redraw only the clicked title, so the others were
// lost where the longer name moved them).
TEST(WidgetsDriven, AMenuBarShowsItsTitlesAsChangedOnceClicked) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  const std::string before = "<window w='300' h='100'><menuBar id='bar' w='300' h='25'>";
  const std::string after =
      "<itemGroup label='Edit'><item label='Copy'/></itemGroup></menuBar></window>";
  auto pixels = [](Fl_Window* win) {
    Fl::flush();
    win->make_current();
    std::vector<unsigned char> p(300 * 25 * 3);
    fl_read_image(p.data(), 0, 0, 300, 25);
    return p;
  };
  auto wanted =
      load(before + "<itemGroup label='Document'><item label='Open'/></itemGroup>" + after);
  Fl_Window* reference = show(*wanted);
  const std::vector<unsigned char> expected = pixels(reference);
  reference->hide();

  auto gui =
      load(before + "<itemGroup id='file' label='File'><item label='Open'/></itemGroup>" + after);
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = show(*gui);
  gui->find("file")->copy_label("Document");
  keysInBackground("mousemove " + at(win, 20, 12) + " click 1 sleep 0.5 mousemove " +
                   at(win, 150, 80) + " click 1");
  settle(1500);
  EXPECT_TRUE(pixels(win) == expected) << "the bar does not show its titles as changed";
  EXPECT_TRUE(closeWithEscape(win));
}

// A program deletes an item widget of a browser or tree; a person then
// clicks the line it made: the container's own callback runs (the deleted
// item's was called through its freed memory).
TEST(WidgetsDriven, ALineWhoseItemTheProgramDeletedCallsTheBrowsersCallback) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  for (const char* tag : {"browser", "multiBrowser", "checkBrowser", "tree"}) {
    SCOPED_TRACE(tag);
    auto gui = load(std::string("<window w='200' h='200'><") + tag +
                    " id='list' x='10' y='10' w='150' h='150'>"
                    "<item id='a' label='alpha'/><item id='b' label='beta'/></" +
                    tag + "></window>");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    Fl_Widget* list = gui->find("list");
    list->callback(note);
    list->copy_label("list");
    gui->find("b")->callback(note);
    Fl_Window* win = show(*gui);
    int x = 30, y;
    if (auto* tree = dynamic_cast<Fl_Tree*>(list)) {
      Fl_Tree_Item* beta = tree->find_item("beta");
      ASSERT_NE(beta, nullptr);
      x = beta->label_x() + 5;
      y = beta->y() + beta->h() / 2;
    } else {
      const int line = static_cast<Fl_Browser_*>(list)->textsize() + 4;
      y = 12 + line + line / 2;
    }
    delete gui->find("b");
    picked.clear();
    ASSERT_TRUE(clickAt(win, x, y));
    settle(250);
    EXPECT_EQ(picked, "list");
    EXPECT_TRUE(closeWithEscape(win));
  }
}
