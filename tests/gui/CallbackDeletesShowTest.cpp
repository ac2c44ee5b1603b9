// A named callback that deletes its own document, as a Quit that tears the
// window down does, run by a real click on an entry: the widget that called
// it is gone when the callback returns, and nothing may touch it then
// (AddressSanitizer runs this too).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "support/Driving.h"
#include "support/TestTags.h"

using lodra::test::canDrive;
using lodra::test::errorText;
using lodra::test::settle;
using lodra::test::waitFor;
using lodra::test::xdotool;

TEST(CallbackDeletesShow, AnEntryClickedMayDeleteTheDocument) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  struct Case {
    const char* entries;  // the element at 10, 10 whose first entry is clicked
    int x, y;             // where, within the window
  };
  const Case cases[] = {
      {"<browser x='10' y='10' w='180' h='100'><item label='a' callback='quit'/></browser>", 40,
       16},
      {"<multiBrowser x='10' y='10' w='180' h='100'><item label='a' callback='quit'/>"
       "</multiBrowser>",
       40, 16},
      {"<checkBrowser x='10' y='10' w='180' h='100'><item label='a' callback='quit'/>"
       "</checkBrowser>",
       40, 16},
      {"<tree x='10' y='10' w='180' h='100' showroot='0'><treeItem label='a' callback='quit'/>"
       "</tree>",
       50, 22},
      // A click steps to the next entry.
      {"<cycleButton x='10' y='10' w='80' h='25'><item label='a'/>"
       "<item label='b' callback='quit'/></cycleButton>",
       40, 20},
      {"<button x='10' y='10' w='80' h='25' label='a' callback='quit'/>", 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    std::unique_ptr<lodra::GUI> gui;
    lodra::Callbacks callbacks;
    int calls = 0;
    callbacks.add("quit", [&] {
      ++calls;
      gui.reset();
    });
    std::istringstream in(std::string("<window w='200' h='120'>") + c.entries + "</window>");
    gui = std::make_unique<lodra::GUI>(in, callbacks);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto* win = gui->root()->as_window();
    ASSERT_NE(win, nullptr);
    win->show();
    ASSERT_TRUE(waitFor([&] { return win->shown() && win->visible() && !win->damage(); }));
    settle();
    // Away first: a move to where the pointer is already would wait forever.
    xdotool("mousemove 0 0");
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(win->x_root() + c.x) + " " +
                        std::to_string(win->y_root() + c.y) + " click 1"));
    EXPECT_TRUE(waitFor([&] { return calls > 0; })) << "the click called nothing";
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gui, nullptr);
    if (gui) win->hide();
  }
}

namespace {

// A window of the program's showing the document's root, a group, as a
// program that builds part of its window from a description does: deleting
// the document then hides nothing (which would stop a repeat button).
std::unique_ptr<Fl_Window> showInWindow(lodra::GUI& gui) {
  auto win = std::make_unique<Fl_Window>(200, 120);
  win->end();
  win->add(gui.root());
  win->show();
  waitFor([&] { return win->shown() && win->visible() && !win->damage(); });
  settle();
  return win;
}

}  // namespace

// FLTK 1.3's repeat button calls back again from a timeout while it is held
// (first after half a second), and a spinner's arrows are repeat buttons: a
// callback that deletes the document on the press leaves no timeout behind
// on the deleted button.
TEST(CallbackDeletesShow, AHeldRepeatButtonMayDeleteTheDocument) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  struct Case {
    const char* widget;  // at 10, 10; pressed at x, y
    int x, y;
  };
  const Case cases[] = {
      {"<repeatButton x='10' y='10' w='80' h='25' label='a' callback='quit'/>", 40, 20},
      {"<spinner x='10' y='10' w='80' h='25' callback='quit'/>", 84, 14},
  };
  struct Quit {
    std::unique_ptr<lodra::GUI> gui;
    int calls = 0;
  };
  // FLTK's kind of callback, which the widget holds as it is: one called
  // from a deleted button would run again.
  auto quit = [](Fl_Widget*, void* data) {
    auto* q = static_cast<Quit*>(data);
    ++q->calls;
    q->gui.reset();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    Quit q;
    lodra::Callbacks callbacks;
    callbacks.add("quit", quit, &q);
    std::unique_ptr<lodra::GUI>& gui = q.gui;
    int& calls = q.calls;
    std::istringstream in(std::string("<group w='200' h='120'>") + c.widget + "</group>");
    gui = std::make_unique<lodra::GUI>(in, callbacks);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto win = showInWindow(*gui);
    xdotool("mousemove 0 0");
    ASSERT_TRUE(
        xdotool("mousemove --sync " + lodra::test::at(win.get(), c.x, c.y) + " mousedown 1"));
    EXPECT_TRUE(waitFor([&] { return calls > 0; })) << "the press called nothing";
    // Held past the first repeat, which must not reach the deleted button.
    settle(700);
    xdotool("mouseup 1");
    settle(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gui, nullptr);
  }
}

// A tree scrolled below its last item when it is drawn (an item closed while
// scrolled to the bottom) has FLTK 1.3 redraw it from a timeout a tenth of a
// second later: deleting the tree before then, at once or through
// Fl::delete_widget, leaves no timeout behind.
TEST(CallbackDeletesShow, ATreeDeletedRightAfterItScrolledLeavesNoTimeout) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  std::string items;
  for (int i = 0; i < 30; ++i)
    items += "<treeItem label='leaf " + std::to_string(i) + "'/>";
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "Fl::delete_widget" : "delete");
    std::istringstream in(
        "<group w='200' h='120'><tree id='tree' x='10' y='10' w='180' h='100'>"
        "<treeItem id='big' label='big'>" +
        items + "</treeItem></tree></group>");
    auto gui = std::make_unique<lodra::GUI>(in);
    ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
    auto win = showInWindow(*gui);
    auto* tree = gui->find<Fl_Tree>("tree");
    ASSERT_NE(tree, nullptr);
    tree->show_item_bottom(tree->last());
    tree->redraw();
    Fl::flush();
    tree->close(tree->find_item("big"), 0);
    Fl::flush();  // scrolled too far: FLTK 1.3 sets its timeout here
    if (deferred) {
      Fl_Widget* root = gui->release();
      gui.reset();
      Fl::delete_widget(root);
    } else {
      gui.reset();
    }
    // Past the timeout, which must not reach the deleted tree (the freed
    // memory that the sanitizer build fills is no widget).
    settle(300);
    EXPECT_EQ(win->children(), 0);
  }
}

// Clearing a document hides its window before deleting it, and a changed
// input calls its callback then: the document is empty by that time, so
// that the callback finds no root to release or delete again.
TEST(CallbackDeletesShow, ACallbackDuringClearFindsTheDocumentEmpty) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  std::unique_ptr<lodra::GUI> gui;
  std::string seen;
  lodra::Callbacks callbacks;
  callbacks.add("typed", [&] {
    seen += gui->root() ? "root " : "- ";
    seen += gui->find("name") ? "name " : "- ";
    Fl_Widget* released = gui->release();
    seen += released ? "released" : "-";
    delete released;
  });
  std::istringstream in(
      "<window w='200' h='120'><input id='name' x='60' y='10' w='120' h='25' label='name' "
      "callback='typed'/><button x='60' y='50' w='80' h='25' label='b'/></window>");
  gui = std::make_unique<lodra::GUI>(in, callbacks);
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = lodra::test::show(*gui);
  xdotool("mousemove 0 0");
  ASSERT_TRUE(xdotool("mousemove --sync " + lodra::test::at(win, 100, 22) + " click 1"));
  ASSERT_TRUE(waitFor([&] { return Fl::focus() == gui->find("name"); }));
  ASSERT_TRUE(xdotool("type x"));
  ASSERT_TRUE(waitFor([&] { return gui->find<Fl_Input>("name")->size() == 1; }));
  EXPECT_EQ(seen, "");
  gui->clear();
  EXPECT_EQ(seen, "- - -");
  EXPECT_EQ(gui->root(), nullptr);
}
