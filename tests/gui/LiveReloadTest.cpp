// A description reloaded inside the running program at each save of its
// file: used as a person would (typed into, a slider dragged, a tab and a
// line picked), then saved as an editor saves (a new file renamed over it).
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <lodra/Callbacks.h>
#include <lodra/GUI.h>
#include <lodra/LiveReload.h>

#include "support/Driving.h"

using lodra::LiveReload;
using lodra::test::at;
using lodra::test::canDrive;
using lodra::test::settle;
using lodra::test::show;
using lodra::test::waitFor;
using lodra::test::xdotool;

namespace {

// The description; `extra` goes into the first page, `note` is a button's label.
std::string description(const std::string& note = "Note", const std::string& extra = "",
                        const std::string& nameLabel = "Name") {
  return "<window id='win' label='Live' w='400' h='300'>\n"
         "  <tabGroup id='tabs' x='10' y='10' w='380' h='200' resizable='first'>\n"
         "    <group id='first' label='First' x='0' y='25' w='380' h='175'>\n"
         "      <input id='name' label='" +
         nameLabel +
         "' x='60' y='20' w='200' h='25'/>\n"
         "      <slider id='level' x='60' y='60' w='200' h='25' minimum='0' maximum='100'/>\n" +
         extra +
         "    </group>\n"
         "    <group id='second' label='Second' x='0' y='25' w='380' h='175'>\n"
         "      <button id='go' label='Go' x='20' y='20' w='80' h='25' callback='go'/>\n"
         "    </group>\n"
         "  </tabGroup>\n"
         "  <button id='note' label='" +
         note +
         "' x='10' y='220' w='100' h='25'/>\n"
         "  <browser id='lines' x='200' y='215' w='190' h='80'>\n"
         "    <item label='one'/><item label='two'/><item label='three'/>\n"
         "  </browser>\n"
         "</window>\n";
}

class LiveReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lodra-live-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/ui.xml";
    write(description());
    callbacks_.add("go", [this] { ++goes_; });
  }
  void TearDown() override {
    std::remove(file_.c_str());
    std::remove((file_ + ".new").c_str());
    rmdir(dir_.c_str());
  }
  // Saves as editors do: a new file renamed over the old one.
  void save(const std::string& text) {
    write(text, file_ + ".new");
    ASSERT_EQ(std::rename((file_ + ".new").c_str(), file_.c_str()), 0);
  }
  void write(const std::string& text, std::string name = "") {
    std::ofstream out(name.empty() ? file_ : name, std::ios::binary);
    out << text;
  }
  void clickAt(Fl_Window* win, int x, int y) {
    ASSERT_TRUE(xdotool("mousemove " + at(win, x, y) + " click 1"));
    settle(150);
  }
  // Types into the input, drags the slider, picks the second line and the
  // second tab.
  void use(Fl_Window* win) {
    clickAt(win, 150, 67);
    ASSERT_TRUE(xdotool("type --delay 20 Ada"));
    settle(150);
    ASSERT_TRUE(xdotool("mousemove " + at(win, 75, 107) + " mousedown 1"));
    settle(50);
    ASSERT_TRUE(xdotool("mousemove " + at(win, 200, 107)));
    settle(50);
    ASSERT_TRUE(xdotool("mouseup 1"));
    settle(100);
    clickAt(win, 250, 240);  // the browser's second line
    clickAt(win, 90, 22);    // the second tab
  }

  std::string dir_, file_;
  lodra::Callbacks callbacks_;
  int goes_ = 0;
};

// Open descriptors of the process.
int openDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d))
      ++n;
    closedir(d);
  }
  return n;
}

// Resident memory in KiB.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

// A save that changes labels only: the same widgets get the new labels and
// keep what the person did; every pointer stays valid.
TEST_F(LiveReloadTest, AnAttributeOnlySaveKeepsWidgetsAndState) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  lodra::GUI gui(file_.c_str(), callbacks_);
  ASSERT_TRUE(gui.errors().empty());
  LiveReload live(gui, file_, callbacks_);
  ASSERT_TRUE(live.watching()) << live.why();
  int rebuilt = 0;
  live.onRebuilt([&](lodra::GUI&) { ++rebuilt; });
  Fl_Window* win = show(gui);
  use(win);
  auto* name = gui.find<Fl_Input>("name");
  auto* level = gui.find<Fl_Slider>("level");
  auto* tabs = gui.find<Fl_Tabs>("tabs");
  auto* lines = gui.find<Fl_Browser>("lines");
  auto* note = gui.find<Fl_Button>("note");
  ASSERT_TRUE(name && level && tabs && lines && note);
  ASSERT_STREQ(name->value(), "Ada");
  double moved = level->value();
  ASSERT_GT(moved, 10);
  ASSERT_EQ(tabs->value(), gui.find("second"));
  ASSERT_EQ(lines->value(), 2);
  int x = win->x(), y = win->y();

  save(description("Changed", "", "Your name"));
  ASSERT_TRUE(waitFor([&] { return std::string(note->label()) == "Changed"; }));
  EXPECT_EQ(live.lastOutcome(), LiveReload::Outcome::Applied);
  EXPECT_EQ(rebuilt, 0);
  EXPECT_EQ(gui.root(), win);
  EXPECT_EQ(gui.find("name"), name);
  EXPECT_EQ(gui.find("level"), level);
  EXPECT_EQ(gui.find("note"), note);
  EXPECT_STREQ(name->label(), "Your name");
  EXPECT_STREQ(name->value(), "Ada");
  EXPECT_EQ(level->value(), moved);
  EXPECT_EQ(tabs->value(), gui.find("second"));
  EXPECT_EQ(lines->value(), 2);
  EXPECT_TRUE(win->shown());
  EXPECT_EQ(win->x(), x);
  EXPECT_EQ(win->y(), y);
  // The callbacks bound before still run.
  clickAt(win, 50, 67);
  EXPECT_EQ(goes_, 1);

  // The same text again changes nothing.
  EXPECT_EQ(live.reload(), LiveReload::Outcome::Unchanged);
}

// A save that adds an element builds the tree again: the new widgets get
// what the person did in the old ones, the callbacks are bound again, the
// window stays where it was, and the program is told.
TEST_F(LiveReloadTest, AStructuralSaveRebuildsKeepsStateAndCallsBack) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  lodra::GUI gui(file_.c_str(), callbacks_);
  LiveReload live(gui, file_, callbacks_);
  Fl_Input* name = nullptr;
  int rebuilt = 0, attached = 0;
  live.bindings([&](lodra::GUI& g) {
    ++attached;
    name = g.find<Fl_Input>("name");
    return std::string();
  });
  live.onRebuilt([&](lodra::GUI& g) {
    ++rebuilt;
    EXPECT_EQ(&g, &gui);
  });
  Fl_Window* win = show(gui);
  use(win);
  double moved = gui.find<Fl_Slider>("level")->value();
  win->resize(win->x(), win->y(), 420, 320);
  settle(150);
  int x = win->x(), y = win->y();

  save(description("Note",
                   "      <button id='added' label='Added' x='280' y='20' w='80' h='25'/>\n"));
  ASSERT_TRUE(waitFor([&] { return rebuilt == 1; }));
  EXPECT_EQ(live.lastOutcome(), LiveReload::Outcome::Rebuilt);
  EXPECT_EQ(attached, 1);
  ASSERT_NE(gui.find("added"), nullptr);
  Fl_Window* fresh = gui.root()->as_window();
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(waitFor([&] { return fresh->shown() && fresh->visible(); }));
  settle(200);
  EXPECT_EQ(name, gui.find("name"));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->value(), "Ada");
  EXPECT_EQ(name->position(), 3);
  EXPECT_EQ(gui.find<Fl_Slider>("level")->value(), moved);
  EXPECT_EQ(gui.find<Fl_Tabs>("tabs")->value(), gui.find("second"));
  EXPECT_EQ(gui.find<Fl_Browser>("lines")->value(), 2);
  EXPECT_EQ(fresh->w(), 420);
  EXPECT_EQ(fresh->h(), 320);
  EXPECT_EQ(fresh->x(), x);
  EXPECT_EQ(fresh->y(), y);
  // The new "go" button runs the program's callback.
  clickAt(fresh, 50, 67);
  EXPECT_EQ(goes_, 1);
}

// A save that does not load keeps the interface as it was and reports
// lodra-check's lines; the next good save is shown.
TEST_F(LiveReloadTest, ABrokenSaveKeepsTheInterface) {
  if (!canDrive()) GTEST_SKIP() << "needs a display and xdotool";
  lodra::GUI gui(file_.c_str(), callbacks_);
  LiveReload live(gui, file_, callbacks_);
  std::string told;
  int failures = 0;
  live.onFailed([&](const std::string& lines, const std::vector<lodra::Finding>& findings) {
    ++failures;
    told = lines;
    EXPECT_FALSE(findings.empty());
  });
  Fl_Window* win = show(gui);
  auto* note = gui.find<Fl_Button>("note");

  std::string broken = description("Broken");
  broken.resize(broken.size() / 2);  // cut in the middle of an element
  save(broken);
  ASSERT_TRUE(waitFor([&] { return failures == 1; }));
  EXPECT_EQ(live.lastOutcome(), LiveReload::Outcome::Failed);
  EXPECT_EQ(told.rfind(file_ + ":", 0), 0u) << told;
  EXPECT_NE(told.find(": error: "), std::string::npos) << told;
  EXPECT_EQ(gui.root(), win);
  EXPECT_EQ(gui.find("note"), note);
  EXPECT_STREQ(note->label(), "Note");
  EXPECT_TRUE(win->shown());

  // An element the checker does not know fails too.
  save(description("Note", "      <nosuchtag/>\n"));
  ASSERT_TRUE(waitFor([&] { return failures == 2; }));
  EXPECT_NE(told.find("nosuchtag"), std::string::npos) << told;
  EXPECT_EQ(gui.find("note"), note);

  save(description("Fixed"));
  ASSERT_TRUE(waitFor([&] { return std::string(note->label()) == "Fixed"; }));
  EXPECT_EQ(live.lastOutcome(), LiveReload::Outcome::Applied);
}

// A thousand saves, changing labels and changing the tree in turn, leave
// the open descriptors as they were and the memory about where it was.
TEST_F(LiveReloadTest, AThousandSavesLeakNothing) {
  lodra::GUI gui(file_.c_str(), callbacks_);
  LiveReload live(gui, file_, callbacks_);
  auto saveAndReload = [&](int i) {
    write(i % 10 == 9 ? description("Note", "<button id='b" + std::to_string(i % 2) + "'/>")
                      : description("Note " + std::to_string(i)));
    LiveReload::Outcome outcome = live.reload();
    EXPECT_NE(outcome, LiveReload::Outcome::Failed);
  };
  for (int i = 0; i < 100; ++i)
    saveAndReload(i);
  int fds = openDescriptors();
  long rss = residentKiB();
  for (int i = 100; i < 1000; ++i)
    saveAndReload(i);
  EXPECT_EQ(openDescriptors(), fds);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's quarantine keeps freed memory; it checks leaks itself.
  EXPECT_LT(residentKiB() - rss, 2048) << "KiB grown over 900 saves";
#else
  (void)rss;
#endif
  EXPECT_NE(gui.find("note"), nullptr);
}

// Saves loaded by reload() without a window shown: which changes are given
// to the running widgets and which build the tree again.
TEST_F(LiveReloadTest, WhatASaveOfTheSameShapeGivesAndWhatRebuilds) {
  struct Case {
    const char* name;
    std::string text;
    LiveReload::Outcome outcome;
  };
  const Case cases[] = {
      {"a browser line", description("Note", "", "Name"), LiveReload::Outcome::Unchanged},
      {"an item's label",
       [] {
         std::string t = description();
         t.replace(t.find("label='two'"), 11, "label='TWO'");
         return t;
       }(),
       LiveReload::Outcome::Applied},
      {"a slider's range",
       [] {
         std::string t = description();
         t.replace(t.find("maximum='100'"), 13, "maximum='10'");
         return t;
       }(),
       LiveReload::Outcome::Applied},
      {"a value the layer keeps",
       [] {
         std::string t = description();
         t.replace(t.find("<input id='name'"), 16, "<input id='name' textsize='20.5'");
         return t;
       }(),
       LiveReload::Outcome::Rebuilt},
      {"an id",
       [] {
         std::string t = description();
         t.replace(t.find("id='note'"), 9, "id='other'");
         return t;
       }(),
       LiveReload::Outcome::Rebuilt},
      {"a callback",
       [] {
         std::string t = description();
         t.replace(t.find("id='note'"), 9, "id='note' callback='go'");
         return t;
       }(),
       LiveReload::Outcome::Rebuilt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(description());
    lodra::GUI gui(file_.c_str(), callbacks_);
    LiveReload live(gui, file_, callbacks_);
    auto* lines = gui.find<Fl_Browser>("lines");
    auto* level = gui.find<Fl_Slider>("level");
    lines->select(2);
    level->value(50);
    Fl_Widget* root = gui.root();
    write(c.text);
    EXPECT_EQ(live.reload(), c.outcome);
    if (c.outcome == LiveReload::Outcome::Rebuilt) {
      EXPECT_NE(gui.root(), root);
    } else {
      EXPECT_EQ(gui.root(), root);
      EXPECT_EQ(gui.find("lines"), lines);
    }
    lines = gui.find<Fl_Browser>("lines");
    level = gui.find<Fl_Slider>("level");
    ASSERT_TRUE(lines && level);
    EXPECT_EQ(lines->value(), 2);
    EXPECT_STREQ(lines->text(2), c.text.find("'TWO'") != std::string::npos ? "TWO" : "two");
    EXPECT_EQ(level->value(), c.text.find("maximum='10'") != std::string::npos ? 10 : 50);
  }
}

// A root the program put into a window of its own is replaced in place.
TEST_F(LiveReloadTest, ARootInTheProgramsWindowIsReplacedInPlace) {
  write(
      "<group x='0' y='0' w='200' h='100'><input id='name' x='10' y='10' w='100' h='25'/></group>");
  lodra::GUI gui(file_.c_str());
  Fl_Window window(300, 200);
  window.end();
  Fl_Box before(0, 0, 10, 10), after(0, 0, 10, 10);
  window.add(before);
  window.add(gui.root());
  window.add(after);
  LiveReload live(gui, file_);
  gui.find<Fl_Input>("name")->value("kept");
  write(
      "<group x='0' y='0' w='200' h='100'><input id='name' x='10' y='10' w='100' h='25'/>"
      "<button/></group>");
  ASSERT_EQ(live.reload(), LiveReload::Outcome::Rebuilt);
  ASSERT_EQ(window.children(), 3);
  EXPECT_EQ(window.child(1), gui.root());
  EXPECT_STREQ(gui.find<Fl_Input>("name")->value(), "kept");
  window.remove(before);
  window.remove(after);
  window.remove(gui.root());
}
