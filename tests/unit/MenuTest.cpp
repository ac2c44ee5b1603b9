// The menu family: entries built from nested elements, picks and callbacks,
// browsers' lines, and items outside menus.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>

#include <lodra/GUI.h>

#include "support/TestTags.h"
#include "toolkit/EventFilters.h"
#include "toolkit/Flags.h"
#include "toolkit/Menus.h"

using lodra::test::errorText;
using lodra::test::load;

namespace {

// The entries of a menu, one per line: nesting by indentation, then flags.
std::string entries(const Fl_Menu_* menu) {
  // FLTK keeps a menu as one flat array: an entry with FL_SUBMENU opens a level, and an item with
  // null text closes it. The walk follows these marks with a depth counter, and a menu without an
  // array gives an empty string.
  std::string out;
  int depth = 0;
  for (const Fl_Menu_Item* m = menu->menu(); m; ++m) {
    if (!m->text) {
      // The test reads the depth before lowering it, so a null text at depth 0 is the end of the
      // array and a deeper one only closes a submenu. For an empty last submenu, the first null
      // takes depth from 1 to 0 and the second ends the loop.
      if (depth-- == 0) break;
      continue;
    }
    out.append(2 * depth, ' ');
    out += std::string("[") + m->text + "]";
    if (m->flags & FL_SUBMENU) out += " sub";
    if (m->flags & FL_MENU_DIVIDER) out += " divider";
    if (m->flags & FL_MENU_INACTIVE) out += " inactive";
    if (m->flags & FL_MENU_INVISIBLE) out += " invisible";
    if (m->flags & FL_MENU_VALUE) out += " value";
    out += '\n';
    // Raised only after the line is written, so that a submenu's title stands at its parent's
    // level and just its contents are indented.
    if (m->flags & FL_SUBMENU) ++depth;
  }
  return out;
}

// Searches all levels, since size() also counts nested entries and terminators; the latter have
// null text, which must not reach std::string. With equal labels the first wins. The pointer goes
// into the menu's array, so ask again after anything that may rebuild the entries.
const Fl_Menu_Item* entry(const Fl_Menu_* menu, const char* text) {
  for (int i = 0; i < menu->size(); ++i)
    if (menu->menu()[i].text && std::string(menu->menu()[i].text) == text) return &menu->menu()[i];
  return nullptr;
}

// Shared by the tests here, so each clears it before the first pick it checks.
std::string ran;  // which callback ran last
// Joins the label of the widget passed in and its user data, so one string tells both whose
// callback ran and with which data. The data must be null or a C string, as it is cast unchecked.
void record(Fl_Widget* w, void* data) {
  ran = (w->label() ? w->label() : "?") + std::string(data ? static_cast<const char*>(data) : "");
}

}  // namespace

TEST(Menu, NestedElementsBecomeEntriesInDocumentOrder) {
  auto gui = load(
      "<group id='g'>\n"
      "  <menuBar id='bar'>\n"
      "    <item label='New' labelcolor='88' labelsize='20'/>\n"
      "    <divider/>\n"
      "    <itemGroup label='Edit'>\n"
      "      <item label='Cut' activate='0'/>\n"
      "      <itemGroup label='More'>\n"
      "        <item label='Deep' value='1'/>\n"
      "      </itemGroup>\n"
      "      <divider/>\n"
      "      <item label='Hidden' visible='0'/>\n"
      "    </itemGroup>\n"
      "    <button label='Other widget'/>\n"
      "    <itemGroup label='Empty'/>\n"
      "  </menuBar>\n"
      "  <button id='after'/>\n"
      "</group>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* bar = dynamic_cast<Fl_Menu_Bar*>(gui->find("bar"));
  ASSERT_NE(bar, nullptr);
  // A divider is no entry but a flag on the one before it at the same level: the one after the
  // "More" group marks "More", not "Deep", the last entry inside it.
  EXPECT_EQ(entries(bar),
            "[New] divider\n"
            "[Edit] sub\n"
            "  [Cut] inactive\n"
            "  [More] sub divider\n"
            "    [Deep] value\n"
            "  [Hidden] invisible\n"
            "[Other widget]\n"
            "[Empty] sub\n");
  // Label attributes reach their entry; the others keep the menu's text style.
  EXPECT_EQ(entry(bar, "New")->labelcolor_, 88u);
  EXPECT_EQ(entry(bar, "New")->labelsize_, 20);
  // FLTK takes an entry's own font as soon as its size or font is nonzero, so an entry with only a
  // size must be given the menu's font too or it would be drawn in font 0.
  EXPECT_EQ(entry(bar, "New")->labelfont_, bar->textfont());
  EXPECT_EQ(entry(bar, "Cut")->labelcolor_, 0u);
  // Zero size and font make FLTK fall back to the menu's text style when drawing.
  EXPECT_EQ(entry(bar, "Cut")->labelsize_, 0);
  // The nested widgets live on outside the widget tree; the menu's siblings
  // are the group's children again.
  auto* g = gui->find("g")->as_group();
  ASSERT_EQ(g->children(), 2);
  EXPECT_EQ(g->child(0), bar);
  EXPECT_EQ(g->child(1), gui->find("after"));
}

TEST(Menu, EqualEmptyAndSpecialLabelsAreOrdinaryEntries) {
  // Fl_Menu_::add() would read "/" as a submenu path, "_" as a divider and "\\" as an escape, and
  // would merge equal labels. Here each item must stay one entry with its text unchanged.
  auto gui = load(
      "<choice id='c'>\n"
      "  <item label='x'/>\n"
      "  <item label='x'/>\n"
      "  <item/>\n"
      "  <item label=''/>\n"
      "  <item label='a/b'/>\n"
      "  <item label='&amp;c'/>\n"
      "  <item label='_d'/>\n"
      "  <item label='e\\f'/>\n"
      "</choice>\n");
  auto* choice = dynamic_cast<Fl_Choice*>(gui->find("c"));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->size(), 9);  // and the terminator
  // A missing label and an empty one both show as "[]": their text must be non-null, as null would
  // end the menu early.
  EXPECT_EQ(entries(choice), "[x]\n[x]\n[]\n[]\n[a/b]\n[&c]\n[_d]\n[e\\f]\n");
}

TEST(Menu, ChoiceShowsTheSelectedItemAndToggleValuesFollowPicks) {
  auto gui = load(
      "<choice id='c'>\n"
      "  <item label='one'/>\n"
      "  <item label='two' selected='1'/>\n"
      "  <item label='three' id='three' value='1'/>\n"
      "</choice>\n");
  auto* choice = dynamic_cast<Fl_Choice*>(gui->find("c"));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->value(), 1);
  EXPECT_STREQ(choice->text(), "two");

  // Picking a toggle entry flips it, and the item's value with it, so that a
  // later rebuild of the entries keeps it.
  choice->picked(entry(choice, "three"));
  EXPECT_FALSE(entry(choice, "three")->value());
  EXPECT_FALSE(lodra::toolkit::value(gui->find("three")));
  // Changes only the item widget; the menu's entry keeps its old text until the next resync.
  gui->find("three")->copy_label("3");
  choice->handle(FL_SHORTCUT);  // any event that may pop it up resyncs
  EXPECT_EQ(entries(choice), "[one]\n[two]\n[3]\n");
  // The pick made "three", index 2, the current entry, and the rebuild keeps that choice.
  EXPECT_EQ(choice->value(), 2);
  choice->picked(entry(choice, "3"));  // still a toggle
  EXPECT_TRUE(lodra::toolkit::value(gui->find("three")));

  // Entries the program sets are its own: no resync replaces them.
  choice->add("added");
  gui->find("three")->copy_label("three");
  choice->handle(FL_SHORTCUT);
  // Still "[3]" although the item is now labelled "three", which shows that the entries were not
  // rebuilt. Its value flag comes from the second pick.
  EXPECT_EQ(entries(choice), "[one]\n[two]\n[3] value\n[added]\n");
  choice->clear();
  choice->handle(FL_SHORTCUT);
  // The item widgets still exist, but a cleared menu must not be filled from them again.
  EXPECT_EQ(choice->size(), 0);
}

// A button's state is its value flag: a button entry that is on is a checked
// toggle entry, and a pick turns the button itself off and on.
TEST(Menu, ButtonEntriesShowAndFollowTheButtonsState) {
  auto gui = load(
      "<menuBar id='m'>\n"
      "  <checkButton id='c' label='check' value='1'/>\n"
      "  <toggleButton id='t' label='toggle' widget.value='1'/>\n"
      "  <button label='plain'/>\n"
      "</menuBar>\n");
  auto* bar = dynamic_cast<Fl_Menu_Bar*>(gui->find("m"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(entries(bar), "[check] value\n[toggle] value\n[plain]\n");
  // The entry is looked up anew for each pick, and the button's value goes from 1 to 0 and back to
  // 1.
  bar->picked(entry(bar, "check"));
  EXPECT_EQ(dynamic_cast<Fl_Button*>(gui->find("c"))->value(), 0);
  bar->picked(entry(bar, "check"));
  EXPECT_EQ(dynamic_cast<Fl_Button*>(gui->find("c"))->value(), 1);
}

TEST(Menu, PickCallsTheItemsOwnCallbackElseTheMenus) {
  auto gui = load(
      "<menuBar id='bar' label='bar'>\n"
      "  <item id='plain' label='plain'/>\n"
      "  <itemGroup label='File'>\n"
      "    <item id='open' label='open'/>\n"
      "    <itemGroup label='Recent'>\n"
      "      <item id='deep' label='deep'/>\n"
      "    </itemGroup>\n"
      "  </itemGroup>\n"
      "</menuBar>\n");
  auto* bar = dynamic_cast<Fl_Menu_Bar*>(gui->find("bar"));
  ASSERT_NE(bar, nullptr);
  // Static, so that the data outlives the widgets that hold pointers to it, and writable, because
  // FLTK takes user data as a plain void*.
  static char menuData[] = "+menu", itemData[] = "+item";
  bar->callback(record, menuData);

  ran.clear();
  bar->picked(entry(bar, "open"));
  // "open" has no callback yet, so the menu's runs, with the menu itself as the widget.
  EXPECT_EQ(ran, "bar+menu");
  EXPECT_EQ(bar->mvalue(), entry(bar, "open"));

  // Callbacks set after the load on items found by id, at any depth.
  gui->find("open")->callback(record, itemData);
  // Set without data, so just the label is recorded.
  gui->find("deep")->callback(record);
  bar->picked(entry(bar, "open"));
  EXPECT_EQ(ran, "open+item");
  bar->picked(entry(bar, "deep"));
  EXPECT_EQ(ran, "deep");
  bar->picked(entry(bar, "plain"));
  EXPECT_EQ(ran, "bar+menu");
}

TEST(Menu, CycleButtonStepsOverEntriesThatCannotBeChosen) {
  auto gui = load(
      "<cycleButton id='c' label='c'>\n"
      "  <item label='a'/>\n"
      "  <item label='off' activate='0'/>\n"
      "  <item label='b'/>\n"
      "  <itemGroup label='sub'>\n"
      "    <item label='inner'/>\n"
      "  </itemGroup>\n"
      "  <item label='gone' visible='0'/>\n"
      "</cycleButton>\n");
  auto* cycle = dynamic_cast<lodra::toolkit::CycleButton*>(gui->find("c"));
  ASSERT_NE(cycle, nullptr);
  cycle->callback(record);
  EXPECT_STREQ(cycle->mvalue()->text, "a");
  ran.clear();
  // From "a" the step passes the inactive "off" to "b". The next passes the submenu and the
  // invisible "gone" and wraps to "a", and a step back from there wraps to "b" again.
  EXPECT_TRUE(cycle->step(1));
  EXPECT_STREQ(cycle->mvalue()->text, "b");
  EXPECT_EQ(ran, "c");
  EXPECT_TRUE(cycle->step(1));
  EXPECT_STREQ(cycle->mvalue()->text, "a");  // round again
  EXPECT_TRUE(cycle->step(-1));
  EXPECT_STREQ(cycle->mvalue()->text, "b");
}

TEST(Menu, BrowserLinesAreTheNestedItems) {
  auto gui = load(
      "<browser id='b' h='100' w='100'>\n"
      "  <item id='p' label='@b plain'/>\n"
      "  <divider/>\n"
      "  <itemGroup label='group'>\n"
      "    <item label='tab&#9;inside' selected='1'/>\n"
      "    <item label='hidden' visible='0'/>\n"
      "  </itemGroup>\n"
      "  <item label='x'/>\n"
      "  <item label='x'/>\n"
      "</browser>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* b = dynamic_cast<Fl_Browser*>(gui->find("b"));
  ASSERT_NE(b, nullptr);
  std::string lines;
  // Browser lines count from 1, unlike menu entries.
  for (int i = 1; i <= b->size(); ++i)
    lines += std::string(b->text(i)) + (b->visible(i) ? "" : " (hidden)") +
             (b->selected(i) ? " (selected)" : "") + "\n";
  // The divider makes no line, nesting becomes two leading spaces, and the "@b" format code and
  // the tab stay in the text.
  EXPECT_EQ(lines,
            "@b plain\n"
            "group\n"
            "  tab\tinside (selected)\n"
            "  hidden (hidden)\n"
            "x\n"
            "x\n");
  EXPECT_EQ(b->value(), 3);
  EXPECT_EQ(b->data(1), gui->find("p"));  // each line knows its item widget
}

TEST(Menu, BrowserPickCallsTheItemsOwnCallbackElseTheBrowsers) {
  auto gui = load(
      "<browser id='b' label='b' w='100' h='100'>\n"
      "  <item id='one' label='one' selected='1'/>\n"
      "  <item id='two' label='two'/>\n"
      "  <item id='three' label='three'/>\n"
      "</browser>\n");
  auto* b = dynamic_cast<Fl_Browser*>(gui->find("b"));
  ASSERT_NE(b, nullptr);
  b->callback(record);
  // Has the browser call back as soon as the selection moves.
  b->when(FL_WHEN_CHANGED);
  gui->find("two")->callback(record);
  auto down = [&] {
    // The browser reads the key from FLTK's global event state, so it must be set before the
    // direct call to handle().
    Fl::e_keysym = FL_Down;
    b->handle(FL_KEYBOARD);
  };
  ran.clear();
  down();
  EXPECT_EQ(b->value(), 2);
  EXPECT_EQ(ran, "two");
  down();
  EXPECT_EQ(ran, "b");
  EXPECT_EQ(b->callback(), record);  // the browser's own callback is back
}

TEST(Menu, ItemsAndDividersOutsideMenusAreLabelledWidgets) {
  auto gui = load(
      "<group id='g'>\n"
      "  <item id='i' label='alone' w='50' h='20'/>\n"
      "  <divider id='d' w='50' h='4'/>\n"
      "  <itemGroup id='ig' label='group'>\n"
      "    <item label='inner'/>\n"
      "  </itemGroup>\n"
      "</group>\n");
  auto* g = dynamic_cast<Fl_Group*>(gui->find("g"));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->children(), 3);
  EXPECT_EQ(g->child(0), gui->find("i"));
  EXPECT_STREQ(g->child(0)->label(), "alone");
  EXPECT_EQ(g->child(1), gui->find("d"));
  auto* ig = gui->find("ig")->as_group();
  ASSERT_NE(ig, nullptr);
  // Outside a menu an itemGroup is a real group: "inner" is its child, and so not a fourth child
  // of the outer group.
  EXPECT_EQ(ig->children(), 1);
}

TEST(Menu, AMenuCutShortByAnXmlErrorKeepsItsEntriesAndTheCurrentGroup) {
  // Taken before the load, because the parse stops with the group and the choice still open.
  Fl_Group* before = Fl_Group::current();
  auto gui = load(
      "<group>\n"
      "  <choice id='c'>\n"
      "    <item label='kept'/>\n"
      "    <item label='broken'\n");
  EXPECT_EQ(errorText(*gui), "4: unclosed token\n");
  EXPECT_EQ(Fl_Group::current(), before);  // not the menu's hidden group
  auto* choice = dynamic_cast<Fl_Choice*>(gui->find("c"));
  ASSERT_NE(choice, nullptr);
  // The choice gets its entries although its end tag never comes. "broken" is absent because its
  // own start tag was never completed.
  EXPECT_EQ(entries(choice), "[kept]\n");
}

// An item's toggle flag makes a toggle entry that may start unchecked; its
// radio flag a radio entry, whose pick clears the radio entries next to it,
// up to a divider, and the items' values follow, also through a rebuild.
TEST(Menu, ToggleAndRadioFlagsMakeTheirEntriesAndRadioValuesFollowAPick) {
  auto gui = load(
      "<menuBar id='bar'>\n"
      "  <item id='t' label='t' toggle='1'/>\n"
      "  <item id='a' label='a' radio='1' value='1'/>\n"
      "  <item id='b' label='b' radio='1'/>\n"
      "  <item id='c' label='c' radio='1' value='1'/>\n"
      "  <divider/>\n"
      "  <item id='d' label='d' radio='1' value='1'/>\n"
      "  <item id='plain' label='plain' toggle='0' radio='0'/>\n"
      "  <itemGroup label='sub'><item label='in' radio='1'/></itemGroup>\n"
      "</menuBar>\n");
  ASSERT_TRUE(gui->errors().empty()) << errorText(*gui);
  auto* bar = dynamic_cast<Fl_Menu_Bar*>(gui->find("bar"));
  ASSERT_NE(bar, nullptr);
  auto kind = [&](const char* text) {
    int f = entry(bar, text)->flags;
    return std::string(f & FL_MENU_TOGGLE ? "toggle" : "") + (f & FL_MENU_RADIO ? "radio" : "") +
           (f & FL_MENU_VALUE ? "+" : "");
  };
  EXPECT_EQ(kind("t"), "toggle");
  EXPECT_EQ(kind("a"), "radio+");
  EXPECT_EQ(kind("b"), "radio");
  EXPECT_EQ(kind("d"), "radio+");
  EXPECT_EQ(kind("plain"), "");
  EXPECT_EQ(kind("in"), "radio");

  bar->picked(entry(bar, "t"));
  EXPECT_EQ(kind("t"), "toggle+");
  EXPECT_TRUE(lodra::toolkit::value(gui->find("t")));
  bar->picked(entry(bar, "b"));
  auto values = [&] {
    std::string out;
    for (const char* id : {"a", "b", "c", "d"})
      out += lodra::toolkit::value(gui->find(id)) ? '1' : '0';
    return out;
  };
  EXPECT_EQ(values(), "0101");  // the divider ends b's set
  // A rebuild (a label changed) keeps what the pick left.
  gui->find("plain")->copy_label("renamed");
  static_cast<lodra::toolkit::MenuBar*>(bar)->sync();
  ASSERT_NE(entry(bar, "renamed"), nullptr);
  EXPECT_EQ(kind("b"), "radio+");
  EXPECT_EQ(kind("a"), "radio");
  EXPECT_EQ(values(), "0101");
}

// The layer's one event dispatch hook: its filters come and go in any order,
// also from inside an event, and the program's own dispatch is called after
// them and is FLTK's again once the last filter has gone.
namespace {

std::string seen;
int programDispatch(int event, Fl_Window* window) {
  seen += "P";
  return Fl::handle_(event, window);
}
int otherProgramDispatch(int event, Fl_Window* window) {
  seen += "O";
  return Fl::handle_(event, window);
}
int filterA(int event, Fl_Window* window, const lodra::toolkit::EventPass& pass) {
  seen += "A";
  return pass(event, window);
}
int filterB(int event, Fl_Window* window, const lodra::toolkit::EventPass& pass) {
  seen += "B";
  // Taken away while an event passes it: the events after it still run.
  lodra::toolkit::removeEventFilter(filterA);
  lodra::toolkit::removeEventFilter(filterB);
  return pass(event, window);
}
int dropping(int, Fl_Window*, const lodra::toolkit::EventPass&) {
  seen += "D";
  return 7;
}

}  // namespace

TEST(EventFilters, FiltersComeAndGoInAnyOrderAndTheProgramsDispatchStays) {
  using namespace lodra::toolkit;
  Fl_Group::current(nullptr);
  Fl_Window window(10, 10);
  window.end();
  auto send = [&] {
    seen.clear();
    return Fl::handle(FL_NO_EVENT, &window);
  };
  Fl::event_dispatch(programDispatch);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "the first filter removed first" : "the last filter removed first");
    addEventFilter(filterA);
    addEventFilter(dropping);
    addEventFilter(filterA);  // twice: on until removed twice
    EXPECT_TRUE(eventFiltersInstalled());
    EXPECT_EQ(send(), 7);
    EXPECT_EQ(seen, "AD");
    removeEventFilter(reversed ? filterA : dropping);
    removeEventFilter(reversed ? dropping : filterA);
    send();
    EXPECT_EQ(seen, "AP");
    removeEventFilter(filterA);
    removeEventFilter(filterA);  // one more than added: nothing
    EXPECT_EQ(Fl::event_dispatch(), &programDispatch);
    send();
    EXPECT_EQ(seen, "P");
  }

  // Removed during an event.
  addEventFilter(filterA);
  addEventFilter(filterB);
  send();
  EXPECT_EQ(seen, "ABP");
  EXPECT_EQ(Fl::event_dispatch(), &programDispatch);

  // A dispatch the program sets over the layer's stays, calling what it saved.
  addEventFilter(filterA);
  Fl_Event_Dispatch saved = Fl::event_dispatch();
  Fl::event_dispatch(otherProgramDispatch);
  removeEventFilter(filterA);
  EXPECT_EQ(Fl::event_dispatch(), &otherProgramDispatch);
  addEventFilter(filterA);  // not put over it: it may call the saved one
  EXPECT_EQ(Fl::event_dispatch(), &otherProgramDispatch);
  seen.clear();
  saved(FL_NO_EVENT, &window);
  EXPECT_EQ(seen, "AP");
  removeEventFilter(filterA);
  Fl::event_dispatch(nullptr);
  addEventFilter(filterA);  // the program took every dispatch away
  EXPECT_TRUE(eventFiltersInstalled());
  send();
  EXPECT_EQ(seen, "A");
  removeEventFilter(filterA);
  EXPECT_EQ(Fl::event_dispatch(), nullptr);
}

// An item group that is not visible hides its whole level in a browser, as
// it hides its submenu in a menu: its items' lines too, however deep.
TEST(Menu, ABrowsersHiddenItemGroupHidesTheLinesInsideIt) {
  auto gui = load(
      "<browser><item label='a'/>"
      "<itemGroup label='g' visible='0'><item label='b'/><itemGroup label='h'><item label='c'/>"
      "</itemGroup></itemGroup><item label='d'/><item label='e' visible='0'/></browser>");
  auto* browser = dynamic_cast<Fl_Browser*>(gui->root());
  ASSERT_NE(browser, nullptr);
  std::string shown;
  for (int line = 1; line <= browser->size(); ++line)
    if (browser->visible(line)) shown += browser->text(line);
  EXPECT_EQ(browser->size(), 7);
  EXPECT_EQ(shown, "ad");
}
