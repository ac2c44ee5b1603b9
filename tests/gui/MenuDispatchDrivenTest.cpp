// Menus driven with real X input where their callbacks reload or delete
// their document, and menu shortcuts: the layer's hold on FLTK's event
// dispatch hook (the menus' key guard, the input choice's keys) must leave
// the next event flowing and the program's own dispatch in place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

#include <lodra/Callbacks.h>
#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>

#include "support/Driving.h"
#include "support/TestTags.h"

namespace {

using lodra::test::canDrive;
using lodra::test::errorText;
using lodra::test::settle;
using lodra::test::waitFor;

// Two hooks that called each other recursed without end: fail rather than
// hang should the event loop never return.
void failAfter(unsigned seconds) {
  std::signal(SIGALRM, [](int) {
    static const char message[] = "the event loop did not return\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(1);
  });
  alarm(seconds);
}

void key(const std::string& keys) {
  ASSERT_TRUE(lodra::test::xdotool("key " + keys)) << keys;
  settle(100);
}

// Types into the input choice's text field and checks that it arrived.
void typeInto(Fl_Input_Choice* choice, const char* text) {
  choice->input()->take_focus();
  choice->value("");
  ASSERT_TRUE(lodra::test::xdotool(std::string("type ") + text));
  EXPECT_TRUE(waitFor([&] { return std::string(choice->value()) == text; }))
      << "typed '" << text << "', the input holds '" << choice->value() << "'";
}

int programDispatches = 0;
int programDispatch(int event, Fl_Window* window) {
  ++programDispatches;
  return Fl::handle_(event, window);
}

const char* const kDocument =
    "<window id='win' w='300' h='120' label='reload'>\n"
    "  <menuBar w='300' h='25'>\n"
    "    <itemGroup label='File'>\n"
    "      <item label='Reload' shortcut='ctrl+r' callback='reload'/>\n"
    "      <item label='Quit' shortcut='ctrl+q' callback='quit'/>\n"
    "    </itemGroup>\n"
    "  </menuBar>\n"
    "  <inputChoice id='choice' x='60' y='50' w='150' h='25' label='pick'>\n"
    "    <item label='red'/><item label='green'/>\n"
    "  </inputChoice>\n"
    "</window>\n";

}  // namespace

// An entry whose callback loads its document again (`in >> gui`) while the
// document holds an input choice, then one that deletes it, and a new
// document with an input choice: each next event is handled, and the
// program's own dispatch is back once the menus are gone.
TEST(MenuDispatchDriven, ReloadingOrDeletingTheDocumentFromAnEntryLeavesEventsFlowing) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  Fl::event_dispatch(programDispatch);
  std::unique_ptr<lodra::GUI> gui;
  lodra::Callbacks callbacks;
  lodra::LoadOptions options;
  options.callbacks = &callbacks;
  int reloads = 0, quits = 0;
  auto showWindow = [&] {
    auto* win = gui->root()->as_window();
    win->position(0, 0);
    return lodra::test::show(*gui);
  };
  callbacks.add("reload", [&] {
    ++reloads;
    gui->root()->hide();
    std::istringstream in(kDocument);
    lodra::load(in, *gui, options);
    showWindow();
  });
  callbacks.add("quit", [&] {
    ++quits;
    gui.reset();
  });
  std::istringstream in(kDocument);
  gui = std::make_unique<lodra::GUI>(in, options);
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = showWindow();
  lodra::test::xdotool("mousemove " + lodra::test::at(win, 250, 100) + " click 1");
  settle();

  failAfter(30);
  key("ctrl+r");
  ASSERT_TRUE(waitFor([&] { return reloads == 1; })) << "Ctrl+R did not reload";
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  typeInto(gui->find<Fl_Input_Choice>("choice"), "blue");
  // Picked with the pointer from the open menu too.
  win = gui->root()->as_window();
  // In the background: the open menu's loop runs until it closes.
  std::system(("(xdotool mousemove " + lodra::test::at(win, 15, 12) +
               " click 1 sleep 0.4 key Down sleep 0.2 key Return >/dev/null 2>&1 &)")
                  .c_str());
  EXPECT_TRUE(waitFor([&] { return reloads == 2; })) << "File > Reload did not reload";
  typeInto(gui->find<Fl_Input_Choice>("choice"), "cyan");

  key("ctrl+q");
  ASSERT_TRUE(waitFor([&] { return quits == 1; })) << "Ctrl+Q did not quit";
  EXPECT_EQ(gui, nullptr);
  std::istringstream again(kDocument);
  gui = std::make_unique<lodra::GUI>(again, options);
  showWindow();
  typeInto(gui->find<Fl_Input_Choice>("choice"), "teal");

  gui.reset();
  alarm(0);
  Fl::check();
  // The program's dispatch saw the events all along, and is FLTK's again.
  EXPECT_GT(programDispatches, 0);
  EXPECT_EQ(Fl::event_dispatch(), &programDispatch);
  Fl::event_dispatch(nullptr);
}

// A shortcut of a plain menu's entry runs the entry once: a toggle entry
// changes, and a Quit that deletes the document is not run on it again.
TEST(MenuDispatchDriven, AMenusEntryShortcutRunsItsCallbackOnce) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  std::unique_ptr<lodra::GUI> gui;
  lodra::Callbacks callbacks;
  int toggles = 0, quits = 0;
  callbacks.add("toggled", [&] { ++toggles; });
  callbacks.add("quit", [&] {
    ++quits;
    gui.reset();
  });
  std::istringstream in(
      "<window w='200' h='100'>\n"
      "  <menu id='menu' x='10' y='10' w='100' h='25' label='menu'>\n"
      "    <item id='wrap' label='Wrap' value='1' shortcut='ctrl+t' callback='toggled'/>\n"
      "    <item label='Quit' shortcut='ctrl+q' callback='quit'/>\n"
      "  </menu>\n"
      "</window>\n");
  gui = std::make_unique<lodra::GUI>(in, callbacks);
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  Fl_Window* win = lodra::test::show(*gui);
  lodra::test::xdotool("mousemove " + lodra::test::at(win, 150, 80) + " click 1");
  settle();
  auto* menu = gui->find<Fl_Menu_>("menu");
  ASSERT_NE(menu, nullptr);
  key("ctrl+t");
  ASSERT_TRUE(waitFor([&] { return toggles > 0; })) << "Ctrl+T did not pick Wrap";
  settle();
  EXPECT_EQ(toggles, 1);
  EXPECT_FALSE(menu->find_item("Wrap")->value()) << "Ctrl+T toggled Wrap twice";
  key("ctrl+t");
  EXPECT_TRUE(waitFor([&] { return toggles == 2; }));
  EXPECT_TRUE(menu->find_item("Wrap")->value());
  key("ctrl+q");
  EXPECT_TRUE(waitFor([&] { return quits > 0; })) << "Ctrl+Q did not pick Quit";
  settle();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(gui, nullptr);
}
