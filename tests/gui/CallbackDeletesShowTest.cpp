// A named callback that deletes its own document, as a Quit that tears the
// window down does, run by a real click on an entry: the widget that called
// it is gone when the callback returns, and nothing may touch it then
// (AddressSanitizer runs this too).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <FL/Fl.H>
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
