// The deepest tree the loader builds, shown, drawn, resized, given events and
// deleted: FLTK does each of these recursively, so this is where a depth
// limit that is too high would overflow the stack.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/GUI.h>

#include "loading/ParseDriver.h"
#include "support/Driving.h"
#include "support/TestTags.h"

using lodra::test::at;
using lodra::test::canDrive;
using lodra::test::errorText;
using lodra::test::failAfter;
using lodra::test::load;
using lodra::test::settle;
using lodra::test::waitFor;
using lodra::test::xdotool;

TEST(HostileShow, DeepestAllowedTreeDrawsResizesAndDeletes) {
  // One level more than allowed: the last one is refused, so the window
  // holds exactly the deepest tree a document can give.
  std::string xml = "<twindow id='win' w='400' h='300' resizable='g1'>";
  const int groups = lodra::kMaxDepth;
  for (int i = 1; i <= groups; ++i)
    xml += "<tgroup id='g" + std::to_string(i) + "' x='0' y='0' w='400' h='300' resizable='g" +
           std::to_string(i + 1) + "'>";
  xml += "<tbox id='leaf' w='10' h='10' label='leaf'/>";
  for (int i = 1; i <= groups; ++i)
    xml += "</tgroup>";
  xml += "</twindow>";
  auto gui = load(xml);
  EXPECT_EQ(errorText(*gui), "1: \"tgroup\" is nested deeper than 1000 levels\n");
  ASSERT_NE(gui->find("g999"), nullptr);
  EXPECT_EQ(gui->find("g1000"), nullptr);

  auto* window = gui->root()->as_window();
  ASSERT_NE(window, nullptr);
  window->show();
  for (int i = 0; i < 20 && !window->shown(); ++i)
    Fl::wait(0.05);
  ASSERT_TRUE(window->shown());
  window->resize(window->x(), window->y(), 500, 400);  // every level resizes its resizable
  window->redraw();
  Fl::flush();
  Fl::e_x = Fl::e_y = 5;
  Fl::e_x_root = window->x() + 5;
  Fl::e_y_root = window->y() + 5;
  Fl::handle(FL_MOVE, window);  // events are passed down level by level
  Fl::handle(FL_PUSH, window);
  Fl::handle(FL_RELEASE, window);
  Fl::check();
  EXPECT_EQ(gui->find("g999")->w(), 500);
  window->hide();
  Fl::check();
  gui.reset();
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

TEST(HostileShow, TenMegabyteLabelAndTooltipDraw) {
  const std::string huge(10000000, 'x');
  auto gui = load("<window w='300' h='100' label='" + huge +
                  "'><button id='b' w='300' h='30' label='" + huge + "' tooltip='" + huge +
                  "'/><browser w='300' h='60'><item label='" + huge + "'/></browser></window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* window = gui->root()->as_window();
  window->show();
  for (int i = 0; i < 20 && !window->shown(); ++i)
    Fl::wait(0.05);
  // Drawing the label used to abort with BadLength from the X server.
  for (int i = 0; i < 5; ++i)
    Fl::wait(0.05);
  window->redraw();
  Fl::flush();
  for (int i = 0; i < 5; ++i)
    Fl::wait(0.05);
  window->hide();
  Fl::check();
}

TEST(HostileShow, HugeFontSizesDraw) {
  // Fonts of some thousand pixels made the X server refuse glyphs and FLTK
  // end the process ("Unable to find fonts").
  const std::string size = "textsize='100000' labelsize='1e30'";
  auto gui =
      load("<window w='300' h='200'><button w='50' h='20' label='b' " + size +
           "/><valueSlider y='20' w='100' h='20' " + size + "/><input y='40' w='100' h='20' " +
           size + "/><browser y='60' w='100' h='50' " + size + "><item label='x' " + size +
           "/></browser><choice y='110' w='100' h='20' " + size + "><item label='a' " + size +
           "/></choice><valueInput y='130' w='100' h='20' " + size + "/><tabGroup x='150' " +
           "w='100' h='100' " + size + "><group label='t' y='20' w='100' h='80' " + size +
           "/></tabGroup></window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* window = gui->root()->as_window();
  window->show();
  for (int i = 0; i < 10; ++i)
    Fl::wait(0.05);
  window->redraw();
  Fl::flush();
  for (int i = 0; i < 5; ++i)
    Fl::wait(0.05);
  EXPECT_TRUE(window->shown());
  window->hide();
  Fl::check();
}

TEST(HostileShow, WizardShowsAHiddenSubwindowBeforeAnyWindowHoldsIt) {
  // A wizard at the root shows its chosen child while no window holds it:
  // FLTK 1.3's show() of a subwindow there read the window of a null window.
  const std::string sub = "<subwindow id='sub' w='100' h='50' visible='0'/>";
  const std::string box = "<invisibleBox w='10' h='10' visible='0'/>";
  for (const std::string& xml :
       {"<wizard w='200' h='100'>" + sub + "</wizard>",
        "<wizard w='200' h='100'>" + box + sub + "</wizard>",
        "<wizard w='200' h='100' current='sub'>" + box + sub + "</wizard>",
        "<wizard w='200' h='100' current='1'>" + box + sub + "</wizard>",
        "<group w='200' h='100'><wizard w='200' h='100'>" + sub + "</wizard></group>"}) {
    SCOPED_TRACE(xml);
    auto gui = load(xml);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto* subwindow = gui->find("sub")->as_window();
    EXPECT_TRUE(subwindow->visible());
    // It is shown with the window the wizard is put in.
    Fl_Window window(300, 200);
    window.end();
    window.add(gui->root());
    window.show();
    EXPECT_TRUE(waitFor([&] { return subwindow->shown(); }));
    window.hide();
    window.remove(gui->root());
    Fl::check();
  }
}

TEST(HostileShow, FocusInsideASubwindowAmongABrowsersLinesShowsNothing) {
  // A browser keeps its nested widgets as lines in a group that stands in no
  // window. The focus given to a widget of a subwindow among them showed the
  // subwindow, and FLTK 1.3 read the window it stands in through null.
  for (const char* holder : {"browser", "choice"}) {
    SCOPED_TRACE(holder);
    auto gui = load(std::string("<window w='200' h='100'><") + holder +
                    " w='150' h='80'><subwindow id='sub' w='50' h='50'><input id='in' w='40' "
                    "h='20'/></subwindow><item label='a'/></" +
                    holder + "></window>");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    gui->root()->show();
    EXPECT_TRUE(waitFor([&] { return gui->root()->as_window()->shown(); }));
    gui->find("in")->take_focus();
    Fl::check();
    EXPECT_FALSE(gui->find("sub")->as_window()->shown());
    gui->root()->hide();
    Fl::check();
  }
}

TEST(HostileShow, BrowserWhoseCallbackHidesItsWindowPicksAgain) {
  // Hiding the window from the browser's callback sends the browser FL_HIDE
  // while its pick is under way: the nested event took the pick's routing
  // for the program's callback, and the next pick called itself for ever.
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  for (const char* tag : {"browser", "multiBrowser"}) {
    SCOPED_TRACE(tag);
    std::unique_ptr<lodra::GUI> gui;
    std::vector<int> picked;
    lodra::Callbacks callbacks;
    callbacks.add("pick", [&](Fl_Widget* w) {
      picked.push_back(static_cast<Fl_Browser*>(w)->value());
      w->window()->hide();
    });
    std::istringstream in(std::string("<window w='200' h='120'><") + tag +
                          " id='b' x='10' y='10' w='180' h='100' callback='pick'>"
                          "<item label='a'/><item label='b'/></" +
                          tag + "></window>");
    gui = std::make_unique<lodra::GUI>(in, callbacks);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto* browser = static_cast<Fl_Browser*>(gui->find("b"));
    Fl_Callback* own = browser->callback();
    for (int y : {16, 34}) {
      Fl_Window* win = lodra::test::show(*gui);
      xdotool("mousemove 0 0");  // away first: a move to where the pointer is waits for ever
      failAfter(10);
      ASSERT_TRUE(xdotool("mousemove --sync " + at(win, 40, y) + " click 1"));
      waitFor([&] { return !win->shown(); });
      failAfter(0);
      settle(50);
    }
    EXPECT_EQ(picked, (std::vector<int>{1, 2}));
    EXPECT_EQ(browser->callback(), own);  // the program's callback, as before
  }
}

TEST(HostileShow, FocusSearchesThroughNestedGroupsWhoseFocusWasHidden) {
  // Each FLTK group tries again the child that held the focus when it lost
  // it, then every child: once that child's window or group is hidden, a
  // search through n nested groups took 2^n steps (42 subwindows: hours).
  for (const char* tag : {"subwindow", "group"}) {
    SCOPED_TRACE(tag);
    const int levels = 42;
    std::string xml = "<window w='300' h='200'>";
    for (int i = 0; i < levels; ++i)
      xml += std::string("<") + tag + " id='g" + std::to_string(i) + "' x='1' y='1' w='" +
             std::to_string(250 - i) + "' h='" + std::to_string(190 - i) + "'>";
    xml += "<input id='in' w='50' h='20'/>";
    for (int i = 0; i < levels; ++i)
      xml += std::string("</") + tag + ">";
    auto gui = load(xml + "<input id='other' x='260' w='30' h='20'/></window>");
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    Fl_Window* win = lodra::test::show(*gui);
    Fl_Widget* in = gui->find("in");
    Fl_Widget* other = gui->find("other");
    ASSERT_TRUE(in->take_focus());
    Fl::focus(win);  // every group keeps its child on the way to the input
    gui->find(("g" + std::to_string(levels - 1)).c_str())->hide();
    failAfter(10);
    EXPECT_TRUE(win->take_focus());
    failAfter(0);
    EXPECT_EQ(Fl::focus(), other);  // the search went on past the hidden input
    // Without the hidden group the focus goes back where it was, as in FLTK.
    gui->find(("g" + std::to_string(levels - 1)).c_str())->show();
    ASSERT_TRUE(in->take_focus());
    Fl::focus(win);
    EXPECT_TRUE(win->take_focus());
    EXPECT_EQ(Fl::focus(), in);
    win->hide();
    Fl::check();
  }
}

TEST(HostileShow, EmptyTextEditorTakesCtrlPageDown) {
  // FLTK 1.3's Ctrl+Page Down moves to the last line but one of its line
  // table, which it read before the table for an editor showing fewer than
  // two lines. There the one line shown is the last: the key goes where
  // Ctrl+Page Up goes, with Shift selecting up to it. Real keys.
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load(
      "<window w='200' h='100'><textEditor id='e' x='10' y='10' w='0' h='0' "
      "text='ab&#10;cd&#10;ef&#10;gh'/><textEditor id='big' x='20' y='10' w='150' h='80' "
      "text='ab&#10;cd&#10;ef&#10;gh'/></window>");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = lodra::test::show(*gui);
  auto keys = [&](const std::string& names) {
    EXPECT_TRUE(xdotool("key --window " + std::to_string(fl_xid(win)) + " " + names));
    settle(100);
  };
  auto* editor = dynamic_cast<Fl_Text_Editor*>(gui->find("e"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->take_focus());
  keys("ctrl+End");
  ASSERT_EQ(editor->insert_position(), 11);
  keys("ctrl+Prior");
  const int shown = editor->insert_position();  // the start of the line shown
  keys("ctrl+End ctrl+Next");
  EXPECT_EQ(editor->insert_position(), shown);
  keys("ctrl+End ctrl+shift+Next");
  EXPECT_EQ(editor->insert_position(), shown);
  EXPECT_TRUE(editor->buffer()->selected());
  // An editor showing lines keeps FLTK's own: to the last line shown but one.
  auto* big = dynamic_cast<Fl_Text_Editor*>(gui->find("big"));
  ASSERT_TRUE(big->take_focus());
  keys("ctrl+Home ctrl+Next");
  EXPECT_EQ(big->insert_position(), 9);
  win->hide();
  Fl::check();
}

TEST(HostileShow, AWindowClassLongerThanFltkCopiesIsIgnored) {
  // FLTK 1.3 copies the class twice into 1,024 bytes when the window is
  // shown: a longer one overflowed its stack.
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  auto gui = load("<window w='100' h='60' xclass='" + std::string(3000, 'c') + "'/>");
  ASSERT_NE(gui->root(), nullptr);
  EXPECT_STRNE(gui->root()->as_window()->xclass(), std::string(3000, 'c').c_str());
  lodra::test::show(*gui);
  auto short_ = load("<window w='100' h='60' xclass='lodraTest'/>");
  EXPECT_STREQ(short_->root()->as_window()->xclass(), "lodraTest");
}
